#include "platform/render/text/TextRaster.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <string>

// The one place stb_truetype's code is compiled; static, so no other copy of it can clash at link time.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tw {
namespace {

struct LoadedFont {
    stbtt_fontinfo info{};
    bool ok = false;
};

int faceIndex(FontFace face) {
    return face == FontFace::SansBold ? 1 : 0;
}

std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return {};
    // Sized once: read through an iterator the buffer doubles as it fills, and the last doubling is
    // allocated while the previous copy is still live.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return {};
    return bytes;
}

// Fonts are read once per run and then only read from, which stb_truetype allows from several threads.
const LoadedFont& loadedFont(FontFace face) {
    static LoadedFont fonts[2];
    static std::once_flag once[2];
    const int index = faceIndex(face);
    std::call_once(once[index], [&] {
        LoadedFont& font = fonts[index];
        const std::vector<unsigned char>& bytes = fontFileBytes(face);
        font.ok = !bytes.empty() && stbtt_InitFont(&font.info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0));
        if (!font.ok)
            Log::error("Cannot read font " + fontPath(face) + "; sprite text is left out");
    });
    return fonts[index];
}

// Decodes UTF-8; a malformed byte becomes U+FFFD so that a typo shows as a box instead of vanishing.
std::vector<int> codepoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int cp = extra == 0 ? c : c & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + std::size_t(k)]);
            good = good && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(good ? cp : 0xFFFD);
        i += good ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

struct PlacedGlyph {
    int glyph;
    float shiftX;       // sub-pixel part of the pen position
    int x0, y0, x1, y1; // ink box relative to the baseline origin, whole pixels
};

} // namespace

const char* fontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

std::string fontPath(FontFace face) {
    return std::string(fontFolder()) + "/" + (face == FontFace::SansBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

const std::vector<unsigned char>& fontFileBytes(FontFace face) {
    static std::vector<unsigned char> files[2];
    static std::once_flag once[2];
    const int index = faceIndex(face);
    std::call_once(once[index], [&] { files[index] = readWholeFile(fontPath(face)); });
    return files[index];
}

TextMask rasterizeText(std::string_view utf8, FontFace face, float pixelHeight) {
    const LoadedFont& font = loadedFont(face);
    if (!font.ok || pixelHeight <= 0.0f)
        return {};
    const stbtt_fontinfo& info = font.info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);

    std::vector<PlacedGlyph> placed;
    float pen = 0.0f;
    int previous = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (int cp : codepoints(utf8)) {
        const int glyph = stbtt_FindGlyphIndex(&info, cp);
        if (previous)
            pen += scale * float(stbtt_GetGlyphKernAdvance(&info, previous, glyph));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        const float whole = std::floor(pen);
        PlacedGlyph g{glyph, pen - whole, 0, 0, 0, 0};
        stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, g.shiftX, 0.0f, &g.x0, &g.y0, &g.x1, &g.y1);
        g.x0 += int(whole);
        g.x1 += int(whole);
        if (g.x1 > g.x0 && g.y1 > g.y0) {
            placed.push_back(g);
            minX = std::min(minX, g.x0);
            minY = std::min(minY, g.y0);
            maxX = std::max(maxX, g.x1);
            maxY = std::max(maxY, g.y1);
        }
        pen += scale * float(advance);
        previous = glyph;
    }
    if (placed.empty())
        return {};

    TextMask mask;
    mask.width = maxX - minX;
    mask.height = maxY - minY;
    mask.coverage.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
    std::vector<unsigned char> scratch;
    for (const PlacedGlyph& g : placed) {
        const int w = g.x1 - g.x0, h = g.y1 - g.y0;
        scratch.assign(std::size_t(w) * std::size_t(h), 0);
        stbtt_MakeGlyphBitmapSubpixel(&info, scratch.data(), w, h, w, scale, scale, g.shiftX, 0.0f, g.glyph);
        // Overlapping glyphs (kerned pairs) keep the stronger coverage rather than adding up to a dark seam.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t& dst = mask.coverage[std::size_t(g.y0 - minY + y) * std::size_t(mask.width) +
                                             std::size_t(g.x0 - minX + x)];
                dst = std::max<uint8_t>(dst, scratch[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
            }
    }

    // stb's boxes are conservative; crop to the pixels that carry ink so anchoring centres what is seen.
    int cx0 = mask.width, cy0 = mask.height, cx1 = -1, cy1 = -1;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.coverage[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)]) {
                cx0 = std::min(cx0, x);
                cy0 = std::min(cy0, y);
                cx1 = std::max(cx1, x);
                cy1 = std::max(cy1, y);
            }
    if (cx1 < 0)
        return {};
    TextMask cropped;
    cropped.width = cx1 - cx0 + 1;
    cropped.height = cy1 - cy0 + 1;
    cropped.coverage.resize(std::size_t(cropped.width) * std::size_t(cropped.height));
    for (int y = 0; y < cropped.height; ++y)
        std::copy_n(&mask.coverage[std::size_t(cy0 + y) * std::size_t(mask.width) + std::size_t(cx0)], cropped.width,
                    &cropped.coverage[std::size_t(y) * std::size_t(cropped.width)]);
    return cropped;
}

} // namespace tw
