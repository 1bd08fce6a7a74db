/*
 * Packs a face's glyphs into one coverage atlas with stb_truetype and keeps the metrics that text
 * layout needs. load() must run first: it fills the glyph table, the line metrics and the font
 * info, all at the atlas pixel height, so callers scale them to their text size. glyph() then
 * answers from the table alone, while kerning() goes back to the font info and the file bytes
 * behind it.
 */
#include "platform/render/text/Font.h"

#include "platform/core/Log.h"

// A second, private copy of stb_truetype (the sprite painter compiles its own, also static): the atlas
// packer needs the font info kept alive with the atlas.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tw {
namespace {

constexpr int kAtlasWidth = Font::kAtlasWidth;
constexpr int kAtlasHeight = Font::kAtlasHeight;
constexpr int kPadding = 2; // pixels around each glyph, so scaled-down text does not bleed into neighbours

struct Range {
    int first, count;
};
// The last code points are 32 + 95 - 1 = 126 and 160 + 96 - 1 = 255; the control codes between the
// ranges get no glyph.
constexpr Range kRanges[] = {{32, 95}, {160, 96}};

} // namespace

bool Font::load(FontFace face) {
    loaded_ = false;
    coverage_.clear();
    const std::string path = fontPath(face);
    // The run's one copy of the file, which sprite text reads too; kerning looks pairs up in it later.
    const std::vector<unsigned char>& bytes = fontFileBytes(face);
    // A byte buffer stands in for the stb struct, so the header does not need stb. The info keeps
    // a pointer to the file bytes, which therefore have to outlive this font.
    info_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    if (bytes.empty() || !stbtt_InitFont(info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        Log::error("Cannot read font " + path + "; text is left out");
        return false;
    }
    // Pixels per font unit: a face with ascent 1900 and descent -500 gets 48 / 2400 = 0.02.
    scale_ = stbtt_ScaleForPixelHeight(info, kAtlasPixelHeight);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(info, &a, &d, &g);
    ascent_ = float(a) * scale_;
    descent_ = float(d) * scale_;
    lineGap_ = float(g) * scale_;

    std::vector<unsigned char> coverage(size_t(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight, 0, kPadding, nullptr)) {
        Log::error("Cannot pack font " + path);
        return false;
    }
    std::vector<stbtt_packedchar> packed[2];
    bool ok = true;
    for (int r = 0; r < 2; ++r) {
        packed[r].resize(size_t(kRanges[r].count));
        // The call stands before "&& ok" so that the second range is still packed when the first
        // did not fit whole.
        ok = stbtt_PackFontRange(&pack, bytes.data(), 0, kAtlasPixelHeight, kRanges[r].first, kRanges[r].count,
                                 packed[r].data()) && ok;
    }
    stbtt_PackEnd(&pack);
    if (!ok)
        Log::warning("Font atlas of " + path + " is full; some characters are missing");

    coverage_ = std::move(coverage);
    glyphs_.clear();
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][size_t(i)];
            GlyphInfo gi;
            gi.x0 = c.xoff;
            gi.y0 = c.yoff;
            gi.x1 = c.xoff2;
            gi.y1 = c.yoff2;
            // The packed box is in atlas pixels and becomes fractions here; the offsets above stay
            // in pixels.
            gi.u0 = float(c.x0) / kAtlasWidth;
            gi.v0 = float(c.y0) / kAtlasHeight;
            gi.u1 = float(c.x1) / kAtlasWidth;
            gi.v1 = float(c.y1) / kAtlasHeight;
            gi.advance = c.xadvance;
            glyphs_[uint32_t(kRanges[r].first + i)] = gi;
        }
    loaded_ = true;
    return true;
}

const GlyphInfo* Font::glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end())
        return &it->second;
    // '?' lies in the first range, so null comes back only while the table is empty.
    it = glyphs_.find('?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::kerning(uint32_t left, uint32_t right) const {
    if (!loaded_)
        return 0.0f;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    // stb answers in font units, so at a scale of 0.02 a pair value of -100 pulls the characters 2
    // atlas pixels together.
    return float(stbtt_GetCodepointKernAdvance(info, int(left), int(right))) * scale_;
}

} // namespace tw
