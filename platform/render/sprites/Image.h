#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

/// A plain 8-bit RGBA image: rows from the top down, four bytes per pixel (r, g, b, a), straight alpha
/// (colour channels are not multiplied by alpha). Textures upload it as it stands; GL's bottom-up rows
/// mean the uploader flips it or flips its texture coordinates.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    /// A width x height image with every byte zero (transparent black).
    static Image blank(int width, int height) {
        return Image{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height) * 4, 0)};
    }

    bool empty() const { return width <= 0 || height <= 0; }
    /// The four bytes of pixel (x, y), (0, 0) top left; no bounds check.
    uint8_t* at(int x, int y) { return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

/// A box of pixels: columns x0 to x1 and rows y0 to y1, the ends excluded; empty when x0 >= x1 or y0 >= y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

/// The smallest box holding every pixel that is not fully opaque: all that can show what lies behind the
/// image. Empty for an image opaque throughout.
PixelBox seeThroughBox(const Image& image);

/// The next level of a mipmap chain: half the width and height, rounded down and at least one pixel. Each
/// pixel is the bilinear sample of the larger image at its own centre, which on even sides is the mean of
/// the 2 x 2 pixels it covers and on odd ones still spans the whole image. `channels` is the bytes a pixel
/// (4 for RGBA, 1 for a coverage image); an image whose size does not match gives an empty one.
Image halfSize(const Image& image, int channels = 4);

/// Writes the image as a PNG file. False, with a log line, when the image is empty or the file cannot be
/// written.
bool savePng(const Image& image, const std::string& path);

} // namespace tw
