/*
 * Shrinks images by one mipmap level, finds the part of an image that can be seen through, and
 * writes PNG files. The three functions share no state, and each first compares the pixel buffer
 * with the stated size, because an image may carry a size without its pixels. Halving works out
 * the sample positions of columns and rows once in taps(), then blends four neighbours per output
 * pixel in whole-number arithmetic.
 */
#include "platform/render/sprites/Image.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

// The one place stb_image_write's code is compiled; static, so no other copy of it can clash at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tw {

namespace {

// Where a pixel of the smaller image samples the larger one along one axis: the two neighbours and the
// weight of the second, in 1/256ths.
struct Tap {
    int first, second, weight;
};

// Going from 5 to 2, output 0 samples at 0.5 * 2.5 - 0.5 = 0.75, giving {0, 1, 192}, and output 1
// at 3.25, giving {3, 4, 64}. Going from 4 to 2 both weights are 128, a plain mean.
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> t(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float at = std::max((float(i) + 0.5f) * float(from) / float(to) - 0.5f, 0.0f);
        // Both neighbours stay below `from`, so a side of one pixel pairs pixel 0 with itself.
        const int first = std::min(int(at), from - 1);
        t[std::size_t(i)] = {first, std::min(first + 1, from - 1), int((at - float(first)) * 256.0f + 0.5f)};
    }
    return t;
}

} // namespace

Image halfSize(const Image& image, int channels) {
    if (image.empty() || channels < 1 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * std::size_t(channels))
        return Image{};
    const int width = std::max(1, image.width / 2), height = std::max(1, image.height / 2);
    Image half{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height) * std::size_t(channels))};
    const auto pixel = [channels](const Image& of, int x, int y) {
        return (std::size_t(y) * std::size_t(of.width) + std::size_t(x)) * std::size_t(channels);
    };
    const std::vector<Tap> columns = taps(image.width, half.width), rows = taps(image.height, half.height);
    for (int y = 0; y < half.height; ++y) {
        const Tap& r = rows[std::size_t(y)];
        for (int x = 0; x < half.width; ++x) {
            const Tap& c = columns[std::size_t(x)];
            const uint8_t* a = &image.pixels[pixel(image, c.first, r.first)];
            const uint8_t* b = &image.pixels[pixel(image, c.second, r.first)];
            const uint8_t* d = &image.pixels[pixel(image, c.first, r.second)];
            const uint8_t* e = &image.pixels[pixel(image, c.second, r.second)];
            uint8_t* out = &half.pixels[pixel(half, x, y)];
            for (int k = 0; k < channels; ++k) {
                const int top = a[k] * (256 - c.weight) + b[k] * c.weight;
                const int bottom = d[k] * (256 - c.weight) + e[k] * c.weight;
                // The four combined weights add up to 65536, so adding 32768 before the shift
                // rounds to nearest; the largest sum, 255 * 65536 + 32768, fits an int.
                out[k] = uint8_t((top * (256 - r.weight) + bottom * r.weight + 32768) >> 16);
            }
        }
    }
    return half;
}

PixelBox seeThroughBox(const Image& image) {
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return PixelBox{0, 0, std::max(image.width, 1), std::max(image.height, 1)}; // unknown: all of it
    // Starts inside out, so the first hit sets all four sides and no hit leaves it empty.
    PixelBox box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] < 255) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x + 1);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y + 1);
            }
    return box.empty() ? PixelBox{} : box;
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        Log::error("Cannot save an empty or malformed image to " + path);
        return false;
    }
    // The last argument is the bytes from one row to the next; rows are packed.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::error("Cannot write PNG file " + path);
        return false;
    }
    return true;
}

} // namespace tw
