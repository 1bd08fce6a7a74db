#pragma once
// Sprites are painted at start-up from JSON recipes in content/sprites/<name>.json; no image file is committed.
//
// Recipe format. Coordinates are pixels of the sprite, origin at the top-left corner, x right, y down; a pixel's
// centre is at (x + 0.5, y + 0.5). Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb" /
// "#rrggbbaa". Lengths are pixels, angles degrees. Unknown keys are errors, so a typo does not pass unseen.
//
//   {
//     "size": [128, 128],            required, each 1..4096
//     "background": "#00000000",     optional, default transparent
//     "pivot": [0.5, 0.5],           optional metadata: fraction of the size, (0, 0) the bottom-left corner
//     "pixelsPerUnit": 100,          optional metadata: pixels per world unit when shown in the world
//     "border": [8, 8, 8, 8],        optional metadata: 9-slice insets in pixels, left, bottom, right, top
//     "shapes": [ ... ]              optional, painted in order, each over the ones before
//   }
//
// Every shape has a "type" and a paint: "color" (default white) or "gradient", which is
//   {"type": "linear", "from": [x, y], "to": [x, y], "stops": [[0, colour], [1, colour], ...]} or
//   {"type": "radial", "center": [x, y], "radius": r, "stops": [...]}
// (stop offsets 0..1, not decreasing; before the first and after the last stop the end colours hold).
// Also optional on every shape: "opacity" 0..1 (default 1) and "blend": "over" (default, normal alpha
// compositing) or "replace" (the shape's colour replaces what is under it, by coverage: a transparent
// "replace" shape cuts a hole).
//
//   circle          "center", "radius" (a number, or [rx, ry] for an ellipse)
//   ring            "center", "radius" (of the band's middle), "width"; optional "startAngle", "endAngle"
//                   for an arc with round ends (0 = right, counter-clockwise as seen, e.g. 90 = up)
//   rect            "box": [x, y, w, h]; optional "radius" (corner rounding, at most half the smaller side)
//   line            "from" and "to", or "points": [[x, y], ...] for a polyline; "width"; optional
//                   "cap": "round" (default) or "butt"
//   polygon         "points": [[x, y], ...], at least three, filled by the even-odd rule
//   linearGradient  "from", "to", "stops": the gradient paint over the whole sprite, or over "box"
//   radialGradient  "center", "radius", "stops": likewise
//   text            "text" (one line, UTF-8), "size" (font pixel height, ascent to descent), "position";
//                   optional "font": "sans" (default) or "sansBold"; "anchor": which point of the text's ink
//                   box sits at "position": "center" (default), "top", "bottom", "left", "right",
//                   "topLeft", "topRight", "bottomLeft", "bottomRight"; "outlineColor" (default black)
//
// circle, rect and polygon take an optional "outline": a stroke of that width just inside the edge instead of
// a fill. text takes "outline" as a halo of that width around the letters, painted in "outlineColor" under
// them. Edges are anti-aliased by distance: a pixel is covered by how far its centre lies inside the edge,
// over a one-pixel ramp. The painted image has straight alpha; recipe values go to bytes as they are (x 255).
#include "platform/core/Color.h"
#include "platform/render/sprites/Image.h"
#include "platform/render/text/TextRaster.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace tw {

struct GradientStop {
    float offset = 0.0f; // 0..1 along the gradient
    Color color;
};

/// What a shape is filled with: one colour, or a gradient in sprite pixels.
struct SpritePaint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color = Color::white();   // Solid
    glm::vec2 from{0.0f}, to{0.0f}; // Linear: stop 0 at `from`, stop 1 at `to`
    glm::vec2 center{0.0f};         // Radial: stop 0 at `center`, stop 1 at `radius` from it
    float radius = 0.0f;
    std::vector<GradientStop> stops; // Linear and Radial, offsets not decreasing
};

enum class SpriteBlend { Over, Replace };
enum class LineCap { Round, Butt };

/// One entry of a recipe's "shapes"; which fields matter depends on `kind` (see the format above).
struct SpriteShape {
    enum class Kind { Circle, Ring, Rect, Line, Polygon, Fill, Text };
    Kind kind = Kind::Circle;
    SpritePaint paint;
    SpriteBlend blend = SpriteBlend::Over;
    float opacity = 1.0f;
    float outline = 0.0f; // 0: filled (circle, rect, polygon); text: halo width

    glm::vec2 center{0.0f};
    glm::vec2 radii{0.0f};                      // circle: x and y radius; ring: x is the band's middle radius
    float width = 0.0f;                         // ring band, line thickness
    float startAngle = 0.0f, endAngle = 360.0f; // ring arc, degrees
    bool arc = false;
    glm::vec4 box{0.0f}; // rect; Fill region when hasBox: x, y, w, h
    bool hasBox = false;
    float cornerRadius = 0.0f;
    std::vector<glm::vec2> points; // line (a polyline of two or more), polygon
    LineCap cap = LineCap::Round;

    std::string text;
    FontFace font = FontFace::Sans;
    float size = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 anchor{0.5f, 0.5f}; // fraction of the ink box, (0, 0) its top-left corner
    Color outlineColor = Color::black();
};

/// Recipe fields that are not painted but travel with the sprite to whoever shows it.
struct SpriteMeta {
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of the size from the bottom-left corner
    float pixelsPerUnit = 100.0f;
    glm::ivec4 border{0}; // 9-slice insets in pixels: left, bottom, right, top
};

struct SpriteRecipe {
    int width = 0;
    int height = 0;
    Color background = Color::clear();
    std::vector<SpriteShape> shapes;
    SpriteMeta meta;
    uint64_t hash = 0; // of the recipe's content and the painter's version; equal hashes paint equal images
};

/// Reads a recipe. Throws DataError whose where() is "file:/json/pointer" of the offending value (just
/// "file" when the document itself is not an object) and whose problem says what was expected.
SpriteRecipe parseSpriteRecipe(const nlohmann::json& json, const std::string& fileForErrors);

/// Paints a parsed recipe. Deterministic: the same recipe gives the same bytes.
Image paint(const SpriteRecipe& recipe);

} // namespace tw
