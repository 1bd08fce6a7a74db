/*
 * Turns styled spans into positioned glyph quads. The text is decoded into one flat character
 * list, so kerning and wrapping carry on across span borders; then advances are set, lines are
 * broken, each line is measured, and quads are written out. Measuring is a pass of its own because
 * alignment needs the final box width, which depends on every line. Font metrics are in atlas
 * pixels and are scaled to the style's size wherever they are used.
 */
#include "platform/render/text/TextLayout.h"

#include <algorithm>

#include "platform/render/text/FontLibrary.h"

namespace tw {

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes, -1 for a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is caught here, so the reads below stay in
        // range.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, leaving 3, and (3 << 6) |
        // 0x29 gives U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + size_t(k)]);
            good = good && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(good ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += good ? size_t(extra) + 1 : 1;
    }
    return out;
}

namespace {

// Points into the caller's spans and the font library, so it is only good for the length of one
// layout call.
struct Char {
    uint32_t cp;
    const TextStyle* style;
    const Font* font;
    float x = 0;       // pen position within the line
    float advance = 0; // including kerning to the next character
};

struct Line {
    size_t begin = 0, end = 0; // characters [begin, end)
    float width = 0;
    float ascent = 0, height = 0;
};

float scaleOf(const Char& c) { return c.style->size / Font::kAtlasPixelHeight; }

} // namespace

TextLayoutResult layoutText(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextLayoutOptions& options) {
    std::vector<Char> chars;
    for (const TextSpan& span : spans) {
        const Font& font = fonts.font(span.style.face);
        for (uint32_t cp : decodeUtf8(span.text))
            chars.push_back({cp, &span.style, &font});
    }
    // Advances with kerning to the next character of the same face and size.
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == '\n')
            continue;
        const GlyphInfo* g = c.font->glyph(c.cp);
        c.advance = g ? g->advance * scaleOf(c) : 0.0f;
        // Kerning is a distance within one font at one scale, so pairs that differ in either get
        // none.
        if (i + 1 < chars.size() && chars[i + 1].font == c.font && chars[i + 1].style->size == c.style->size)
            c.advance += c.font->kerning(c.cp, chars[i + 1].cp) * scaleOf(c);
    }

    // Greedy line breaking: a line ends at '\n', or before the word that would cross maxWidth.
    std::vector<Line> lines;
    Line line;
    float pen = 0;
    // SIZE_MAX means the current line has had no space yet.
    size_t lastSpace = SIZE_MAX;
    // Closes the line before `end` and opens one at `next`; passing `end` + 1 drops the newline or
    // space between them.
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        pen = 0;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == '\n') {
            finish(i, i + 1);
            continue;
        }
        // A space never starts a wrap itself; it may run past maxWidth, as the width measured
        // later leaves it out.
        if (c.cp == ' ') {
            lastSpace = i;
        } else if (options.maxWidth > 0 && pen + c.advance > options.maxWidth && i > line.begin) {
            // With maxWidth 50 and advances of 10, "abc def" overflows at 'e': the line ends at
            // the space, 'd' moves to 0 and 'e' lands at 10. A space at the very start of the line
            // does not count, as breaking there would leave an empty line.
            if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
                size_t next = lastSpace + 1;
                finish(lastSpace, next);
                for (size_t k = next; k < i; ++k) { // re-place the carried word
                    chars[k].x = pen;
                    pen += chars[k].advance;
                }
            } else {
                // A word too long for the line is split before this character. The check against
                // line.begin above keeps at least one character on each wrapped line, however
                // narrow the box.
                finish(i, i);
            }
        }
        c.x = pen;
        pen += c.advance;
    }
    // The last line has no newline to close it. Empty text therefore still gives one line, of zero
    // height, and text ending in '\n' gives an empty last line.
    finish(chars.size(), chars.size());

    TextLayoutResult out;
    float top = 0;
    float boxWidth = options.maxWidth;
    for (Line& l : lines) {
        float width = 0, ascent = 0, height = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            // Trailing spaces would otherwise push centred and right-aligned text to the left;
            // inner spaces still count through the x of what follows.
            if (c.cp != ' ')
                width = std::max(width, c.x + c.advance);
        }
        // A line's height comes from its largest text; an empty line takes the style of the character
        // that ended it.
        auto measure = [&](const Char& c) {
            float s = scaleOf(c);
            ascent = std::max(ascent, c.font->ascent() * s);
            height = std::max(height, (c.font->ascent() - c.font->descent() + c.font->lineGap()) * s);
        };
        if (l.begin < l.end) {
            for (size_t i = l.begin; i < l.end; ++i)
                measure(chars[i]);
        } else if (l.end < chars.size()) {
            measure(chars[l.end]);
        } else if (!chars.empty()) {
            // Reached by the empty line after a final '\n', which takes that newline's style.
            measure(chars.back());
        }
        l.width = width;
        l.ascent = ascent;
        l.height = height * options.lineSpacing;
        boxWidth = std::max(boxWidth, options.maxWidth > 0 ? options.maxWidth : width);
    }
    // For a box of 200 and a line of 120, centring starts the line at 40 and right alignment at
    // 80.
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float offset = 0;
        if (options.alignment == TextAlignment::Center)
            offset = (boxWidth - l.width) * 0.5f;
        else if (options.alignment == TextAlignment::Right)
            offset = boxWidth - l.width;
        const float baseline = top + l.ascent;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            // No quad is needed: the gap is already in the x of the characters after it.
            if (c.cp == ' ')
                continue;
            const GlyphInfo* g = c.font->glyph(c.cp);
            if (!g)
                continue;
            float s = scaleOf(c);
            LaidOutGlyph q;
            // Glyph offsets run downwards from the baseline, so a y0 of -36 at size 24 (scale 0.5)
            // puts the quad's top 18 above it.
            q.p0 = {offset + c.x + g->x0 * s, baseline + g->y0 * s};
            q.p1 = {offset + c.x + g->x1 * s, baseline + g->y1 * s};
            q.uv0 = {g->u0, g->v0};
            q.uv1 = {g->u1, g->v1};
            q.color = c.style->color;
            q.face = c.style->face;
            q.link = c.style->link;
            q.line = int(li);
            q.baseline = baseline;
            q.penX = offset + c.x;
            q.advance = c.advance;
            out.glyphs.push_back(q);
        }
        top += l.height;
    }
    out.size = {boxWidth, top};
    out.lines = int(lines.size());
    return out;
}

TextLayoutResult layoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style,
                            const TextLayoutOptions& options) {
    // The span list lives only for this call, which is enough because the glyphs copy their
    // colour, face and link.
    return layoutText(fonts, std::vector<TextSpan>{{std::string(text), style}}, options);
}

} // namespace tw
