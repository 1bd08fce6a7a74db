#pragma once
#include <string>

namespace tw {

/// A handle to an image the renderer can draw: a painted sprite, a font atlas or a generated image. Plain
/// value; an invalid handle (id 0) draws nothing. Sizes are the image's pixels.
struct Texture {
    int id = 0;
    int width = 0;
    int height = 0;

    bool valid() const { return id > 0; }
    bool operator==(const Texture&) const = default;

    /// The texture of that name in the current engine (a sprite name, or "builtin/white"); the placeholder
    /// checker, with one warning, for an unknown name.
    static Texture find(const std::string& name);
};

} // namespace tw
