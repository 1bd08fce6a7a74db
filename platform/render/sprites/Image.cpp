#include "platform/render/sprites/Image.h"

#include "platform/core/Log.h"

// The one place stb_image_write's code is compiled; static, so no other copy of it can clash at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tw {

bool savePng(const Image& image, const std::string& path) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        Log::error("Cannot save an empty or malformed image to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::error("Cannot write PNG file " + path);
        return false;
    }
    return true;
}

} // namespace tw
