#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/text/TextRaster.h"

namespace tw {

class FontLibrary;

enum class TextAlignment { Left, Center, Right };

/// How a stretch of text looks. `size` is the font's ascent to descent in pixels (or world units: the
/// layout does not care); `link` tags glyphs of a rich-text link (-1: none).
struct TextStyle {
    FontFace face = FontFace::Sans;
    float size = 16.0f;
    Color color = Color::white();
    int link = -1;
};

struct TextSpan {
    std::string text; // UTF-8; '\n' breaks the line
    TextStyle style;
};

struct TextLayoutOptions {
    float maxWidth = 0.0f; // wrap at spaces beyond this width; 0: only at '\n'
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f; // multiple of the natural line height
};

/// One glyph quad, in the layout's units relative to the text box's top-left corner, y downwards.
struct LaidOutGlyph {
    glm::vec2 p0{0.0f}, p1{0.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    Color color;
    FontFace face = FontFace::Sans;
    int link = -1;
    int line = 0;
    float baseline = 0; // y of the line's baseline
    float penX = 0;     // where the character's advance starts
    float advance = 0;  // to the next character
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    glm::vec2 size{0.0f}; // the text box: widest line (or maxWidth) by the lines' total height
    int lines = 0;
};

/// Lays out styled text: kerning, line breaks, wrapping at spaces, alignment within the box.
TextLayoutResult layoutText(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextLayoutOptions& options);
/// One plain run.
TextLayoutResult layoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style,
                            const TextLayoutOptions& options = {});

/// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

} // namespace tw
