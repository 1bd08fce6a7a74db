#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/FieldCodec.h"

namespace tw {

/// A screen rectangle in pixels. GUI rectangles have the origin at the top-left, y downwards. A point is
/// inside when x >= x, x < x + width, y >= y and y < y + height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;

    static void describe(RecordFields<Rect>& f) {
        f.field("x", &Rect::x).field("y", &Rect::y).field("width", &Rect::width).field("height", &Rect::height);
    }
};

} // namespace tw
