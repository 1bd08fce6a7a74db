#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The two faces sprite text can use: DejaVu Sans and DejaVu Sans Bold from the system's font folder.
enum class FontFace { Sans, SansBold };

/// One line of text as a coverage mask, cropped tight around its ink.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage; // width * height values, 0 (none) .. 255 (full), rows from the top down

    bool empty() const { return width <= 0 || height <= 0; }
};

/// Rasterises one line of UTF-8 text, anti-aliased, with kerning. `pixelHeight` is the font's ascent to
/// descent in pixels (a capital letter is about 0.73 of it). The result is empty when the text has no ink
/// (spaces only) or the font file cannot be read; a missing font gives one error line per face and run.
TextMask rasterizeText(std::string_view utf8, FontFace face, float pixelHeight);

/// Where the fonts are looked for: /usr/share/fonts/truetype/dejavu (Debian's fonts-dejavu-core).
const char* fontFolder();
/// The face's file in the font folder.
std::string fontPath(FontFace face);
/// The face's whole font file, read on first use and kept for the run: the atlases and sprite text read the
/// same bytes rather than a copy each. Empty when the file cannot be read. Safe from several threads.
const std::vector<unsigned char>& fontFileBytes(FontFace face);

} // namespace tw
