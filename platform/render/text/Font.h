#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/sprites/Image.h"
#include "platform/render/text/TextRaster.h"

namespace tw {

/// One glyph in a font atlas. Offsets are pixels at the atlas size from the pen position on the baseline,
/// y downwards; texture coordinates are fractions of the atlas, v from the top.
struct GlyphInfo {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

/// A DejaVu face packed into one atlas (white glyphs, one byte of coverage a pixel) at kAtlasPixelHeight, for text
/// drawn as one textured quad per glyph at any size. Covers printable ASCII and Latin-1; other characters
/// show as '?'. Works without a GPU: layout and hit tests only need the metrics.
class Font {
public:
    static constexpr float kAtlasPixelHeight = 48.0f; // ascent to descent, pixels
    static constexpr int kAtlasWidth = 1024, kAtlasHeight = 512;

    /// Reads and packs the face; false (and one error line) when the font file cannot be read, after which
    /// the font has no glyphs and every text measures zero.
    bool load(FontFace face);
    bool loaded() const { return loaded_; }

    /// Hands the atlas over, one byte of coverage a pixel (kAtlasWidth x kAtlasHeight, the glyphs white): the
    /// texture that draws it keeps the one copy (and lets it go once the GPU holds it), as a second copy here
    /// would only add to the memory. Empty from then on, and when nothing loaded.
    std::vector<uint8_t> takeCoverage() { return std::exchange(coverage_, {}); }
    /// The glyph, the '?' stand-in for characters outside the atlas, or null when nothing loaded.
    const GlyphInfo* glyph(uint32_t codepoint) const;
    /// Extra advance between two characters, atlas pixels.
    float kerning(uint32_t left, uint32_t right) const;
    /// Above and below the baseline (descent is negative) and the gap between lines, atlas pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

private:
    bool loaded_ = false;
    std::vector<uint8_t> coverage_; // the atlas until its texture takes it
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
    std::vector<unsigned char> info_; // the stb font info, kept opaque; it points into fontFileBytes()
    float scale_ = 1.0f;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace tw
