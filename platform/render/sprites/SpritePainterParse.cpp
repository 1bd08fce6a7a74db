// Reading sprite recipes: every check in one place, each failure naming the file and the JSON pointer.
#include "platform/render/sprites/SpritePainter.h"

#include "platform/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tw {
namespace {

using nlohmann::json;

// Bump when painting changes in a way that alters the pixels of an unchanged recipe (invalidates caches).
constexpr uint64_t kPainterVersion = 1;
// Bounds each side of the sprite and also the font size of a text shape.
constexpr int kMaxSide = 4096;      // pixels
constexpr float kMaxCoord = 1.0e5f; // pixels; far beyond any sprite, catches unit mix-ups
// Painting runs at start-up and costs about pixels x shapes; these bounds keep one recipe to a fraction
// of a second while leaving several times the largest recipe we have.
constexpr std::size_t kMaxShapes = 256;
constexpr std::size_t kMaxPoints = 1024;  // per polygon or line
constexpr std::size_t kMaxStops = 32;     // per gradient
constexpr std::size_t kMaxTextBytes = 200; // one label, not a page
// At this budget a 512x512 sprite (262,144 pixels) may carry 256 shapes, which lands exactly on
// the limit and passes, while a 4096x4096 one may carry 4.
constexpr double kMaxPaintedPixels = 64.0 * 1024 * 1024; // width x height x shapes

// Sprite coordinates default to +-kMaxCoord.
class Reader : public JsonReader {
public:
    using JsonReader::JsonReader;
    using JsonReader::requiredVec2;
    using JsonReader::vec2;

    // Declaring vec2 here would hide the base class's overloads of that name, so the using
    // declarations above bring them back. The ranged form stays callable for values that are not
    // coordinates, such as "size" and "pivot".
    glm::vec2 vec2(const json& value, const std::string& pointer) const {
        return vec2(value, pointer, -kMaxCoord, kMaxCoord);
    }
    glm::vec2 requiredVec2(const json& object, const std::string& pointer, const char* key) const {
        return requiredVec2(object, pointer, key, -kMaxCoord, kMaxCoord);
    }
};

// Shared by gradient paints and the two gradient shapes. What it returns holds 2 to kMaxStops
// entries with offsets in 0..1 that do not decrease, which is what SpritePaint::stops promises to
// the painter.
std::vector<GradientStop> readStops(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_array() || value.size() < 2)
        r.expected(pointer, "an array of at least two stops [offset, colour]", value);
    r.atMost(value, pointer, kMaxStops, "stops");
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string p = childPointer(pointer, i);
        const json& stop = value[i];
        // The pair is checked before it is indexed below; this relies on expected() throwing
        // rather than returning.
        if (!stop.is_array() || stop.size() != 2)
            r.expected(p, "a stop [offset, colour]", stop);
        // Braced initialisers run left to right, so a stop with a bad offset and a bad colour is
        // reported for its offset.
        GradientStop s{r.number(stop[0], childPointer(p, std::size_t(0)), 0.0f, 1.0f),
                       r.color(stop[1], childPointer(p, std::size_t(1)))};
        // Equal neighbours pass, so offsets 0, 0.5, 0.5, 1 are accepted, while 0, 0.5, 0.4 fails
        // with the pointer at the third stop's offset.
        if (!stops.empty() && s.offset < stops.back().offset)
            r.fail(childPointer(p, std::size_t(0)), "stop offsets must not decrease");
        stops.push_back(s);
    }
    return stops;
}

// Reads the "gradient" object of a shape. The type is settled first because it decides which keys
// are legal: a "radius" in a linear gradient is then an error instead of being ignored. Solid's
// colour keeps its default, as a gradient takes its colours from the stops.
SpritePaint readGradient(const Reader& r, const json& value, const std::string& pointer) {
    r.requireObject(value, pointer);
    SpritePaint paint;
    const std::size_t kind =
        r.choice(r.required(value, pointer, "type"), childPointer(pointer, "type"), {"linear", "radial"});
    if (kind == 0) {
        r.allowOnly(value, pointer, {"type", "from", "to", "stops"});
        paint.kind = SpritePaint::Kind::Linear;
        paint.from = r.requiredVec2(value, pointer, "from");
        paint.to = r.requiredVec2(value, pointer, "to");
    } else {
        r.allowOnly(value, pointer, {"type", "center", "radius", "stops"});
        paint.kind = SpritePaint::Kind::Radial;
        paint.center = r.requiredVec2(value, pointer, "center");
        paint.radius = r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord);
    }
    paint.stops = readStops(r, r.required(value, pointer, "stops"), childPointer(pointer, "stops"));
    return paint;
}

// `least` is 2 for a line and 3 for a polygon. The order of the points is kept, and points that
// repeat or lie outside the sprite are accepted as long as each coordinate is within kMaxCoord.
std::vector<glm::vec2> readPoints(const Reader& r, const json& object, const std::string& pointer, std::size_t least) {
    const json& value = r.required(object, pointer, "points");
    const std::string p = childPointer(pointer, "points");
    if (!value.is_array() || value.size() < least)
        r.expected(p, "an array of at least " + std::to_string(least) + " points [x, y]", value);
    r.atMost(value, p, kMaxPoints, "points");
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i < value.size(); ++i)
        points.push_back(r.vec2(value[i], childPointer(p, i)));
    return points;
}

// The result packs x, y, width, height into a vec4, so the width is box.z and the height is box.w,
// not box.w for the width. The corner may be negative, letting a box start off the sprite; the two
// lengths start at 0.
glm::vec4 readBox(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_array() || value.size() != 4)
        r.expected(pointer, "[x, y, width, height]", value);
    glm::vec4 box;
    for (std::size_t i = 0; i < 4; ++i)
        box[int(i)] = r.number(value[i], childPointer(pointer, i), i < 2 ? -kMaxCoord : 0.0f, kMaxCoord);
    return box;
}

// Works in two stages: the switch checks the keys and reads the geometry of one kind, then the
// tail reads what the kinds share, namely paint, opacity and blend. Fields that a kind does not
// use keep their defaults from SpriteShape.
SpriteShape readShape(const Reader& r, const json& value, const std::string& pointer) {
    r.requireObject(value, pointer);
    // The position in this list is the case number in the switch below, so a new type needs the
    // same place in both. "text" is index 7 and is handled by the default label.
    static const std::vector<std::string_view> kTypes = {"circle",  "ring",           "rect",           "line",
                                                         "polygon", "linearGradient", "radialGradient", "text"};
    const std::size_t type = r.choice(r.required(value, pointer, "type"), childPointer(pointer, "type"), kTypes);

    SpriteShape s;
    // Keys every shape may carry; each kind adds its own below.
    auto allow = [&](std::initializer_list<std::string_view> own) {
        // "color" and "gradient" are let through for the gradient shapes as well, so that they
        // reach the more helpful message near the end of readShape instead of being called
        // unknown.
        std::vector<std::string_view> keys = {"type", "color", "gradient", "opacity", "blend"};
        keys.insert(keys.end(), own.begin(), own.end());
        for (auto it = value.begin(); it != value.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                std::string list;
                for (std::string_view k : keys)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                const std::string key = shownKey(it.key());
                r.fail(childPointer(pointer, key),
                       "unknown field \"" + key + "\" for a " + std::string(kTypes[type]) + " (known: " + list + ")");
            }
    };

    // Each case calls allow() before reading anything, so a misspelt "raduis" is reported as an
    // unknown field rather than as a missing "radius".
    switch (type) {
    case 0: // circle
        allow({"center", "radius", "outline"});
        s.kind = SpriteShape::Kind::Circle;
        s.center = r.requiredVec2(value, pointer, "center");
        {
            // The enclosing braces end this reference's scope before the next case label; C++ does
            // not let a switch jump past an initialised declaration into its scope.
            const json& radius = r.required(value, pointer, "radius");
            if (radius.is_array())
                s.radii = r.vec2(radius, childPointer(pointer, "radius"), 0.001f, kMaxCoord);
            else
                s.radii = glm::vec2(r.number(radius, childPointer(pointer, "radius"), 0.001f, kMaxCoord));
        }
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    case 1: // ring
        allow({"center", "radius", "width", "startAngle", "endAngle"});
        s.kind = SpriteShape::Kind::Ring;
        s.center = r.requiredVec2(value, pointer, "center");
        s.radii = glm::vec2(r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord));
        s.width = r.requiredNumber(value, pointer, "width", 0.001f, kMaxCoord);
        // Naming either angle makes the ring an arc, even when the values are 0 and 360. The
        // missing one takes its default: "endAngle": 90 alone gives 0 to 90, "startAngle": 90
        // alone gives 90 to 360.
        s.arc = value.contains("startAngle") || value.contains("endAngle");
        s.startAngle = r.number(value, pointer, "startAngle", 0.0f, -720.0f, 720.0f);
        s.endAngle = r.number(value, pointer, "endAngle", 360.0f, -720.0f, 720.0f);
        // An arc across the 0 direction has to be written with rising numbers: -30 to 30 or 330 to
        // 390 pass, 330 to 30 fails.
        if (s.arc && s.endAngle <= s.startAngle)
            r.fail(childPointer(pointer, "endAngle"), "expected an angle greater than startAngle");
        break;
    case 2: // rect
        allow({"box", "radius", "outline"});
        s.kind = SpriteShape::Kind::Rect;
        // The box has to be read before the radius, which is clamped against it: a 40x10 box with
        // "radius": 20 gets min(20, 0.5 * 10) = 5.
        s.box = readBox(r, r.required(value, pointer, "box"), childPointer(pointer, "box"));
        s.hasBox = true;
        // Rounder than a pill is not possible; like CSS, an oversized radius gives the pill.
        s.cornerRadius =
            std::min(r.number(value, pointer, "radius", 0.0f, 0.0f, kMaxCoord), 0.5f * std::min(s.box.z, s.box.w));
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    case 3: // line
        allow({"from", "to", "points", "width", "cap"});
        s.kind = SpriteShape::Kind::Line;
        // Both spellings end up in s.points, so a plain "from"/"to" line is a polyline of two
        // points to the painter.
        if (value.contains("points")) {
            if (value.contains("from") || value.contains("to"))
                r.fail(childPointer(pointer, "points"), "give either \"from\" and \"to\" or \"points\", not both");
            s.points = readPoints(r, value, pointer, 2);
        } else {
            s.points = {r.requiredVec2(value, pointer, "from"), r.requiredVec2(value, pointer, "to")};
        }
        s.width = r.requiredNumber(value, pointer, "width", 0.001f, kMaxCoord);
        if (value.contains("cap"))
            s.cap = r.choice(value["cap"], childPointer(pointer, "cap"), {"round", "butt"}) == 0 ? LineCap::Round
                                                                                                 : LineCap::Butt;
        break;
    case 4: // polygon
        allow({"points", "outline"});
        s.kind = SpriteShape::Kind::Polygon;
        s.points = readPoints(r, value, pointer, 3);
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    case 5: // linearGradient
        allow({"from", "to", "stops", "box"});
        s.kind = SpriteShape::Kind::Fill;
        s.paint.kind = SpritePaint::Kind::Linear;
        s.paint.from = r.requiredVec2(value, pointer, "from");
        s.paint.to = r.requiredVec2(value, pointer, "to");
        // The stops are read directly instead of through readGradient, because "type" here holds
        // the shape's name and readGradient accepts just "linear" or "radial" there.
        s.paint.stops = readStops(r, r.required(value, pointer, "stops"), childPointer(pointer, "stops"));
        break;
    case 6: // radialGradient
        allow({"center", "radius", "stops", "box"});
        s.kind = SpriteShape::Kind::Fill;
        s.paint.kind = SpritePaint::Kind::Radial;
        s.paint.center = r.requiredVec2(value, pointer, "center");
        s.paint.radius = r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord);
        s.paint.stops = readStops(r, r.required(value, pointer, "stops"), childPointer(pointer, "stops"));
        break;
    default: { // text
        allow({"text", "size", "position", "font", "anchor", "outline", "outlineColor"});
        s.kind = SpriteShape::Kind::Text;
        s.text = r.string(r.required(value, pointer, "text"), childPointer(pointer, "text"), kMaxTextBytes);
        if (s.text.empty())
            r.fail(childPointer(pointer, "text"), "expected some text, got an empty string");
        s.size = r.requiredNumber(value, pointer, "size", 1.0f, float(kMaxSide));
        s.position = r.requiredVec2(value, pointer, "position");
        if (value.contains("font"))
            s.font = r.choice(value["font"], childPointer(pointer, "font"), {"sans", "sansBold"}) == 0
                         ? FontFace::Sans
                         : FontFace::SansBold;
        if (value.contains("anchor")) {
            // Entries follow the order of the names passed to choice() below, so the two lists
            // must change together. y runs down here, unlike in the pivot: "top" is {0.5, 0} and
            // "bottomLeft" is {0, 1}.
            static constexpr std::array<glm::vec2, 9> kAnchors = {glm::vec2{0.5f, 0.5f}, {0.5f, 0.0f}, {0.5f, 1.0f},
                                                                  {0.0f, 0.5f},          {1.0f, 0.5f}, {0.0f, 0.0f},
                                                                  {1.0f, 0.0f},          {0.0f, 1.0f}, {1.0f, 1.0f}};
            s.anchor = kAnchors[r.choice(
                value["anchor"], childPointer(pointer, "anchor"),
                {"center", "top", "bottom", "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight"})];
        }
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, 64.0f);
        if (value.contains("outlineColor"))
            s.outlineColor = r.color(value["outlineColor"], childPointer(pointer, "outlineColor"));
        break;
    }
    }

    // A rect has read its required box already, so this is for the gradient shapes, where it is
    // optional; without it hasBox stays false and the gradient covers the whole sprite.
    if (value.contains("box") && s.kind == SpriteShape::Kind::Fill) {
        s.box = readBox(r, value["box"], childPointer(pointer, "box"));
        s.hasBox = true;
    }
    // With neither key given the paint stays as SpritePaint starts out, solid white.
    if (s.kind != SpriteShape::Kind::Fill) {
        if (value.contains("color") && value.contains("gradient"))
            r.fail(childPointer(pointer, "gradient"), "give either \"color\" or \"gradient\", not both");
        if (value.contains("color"))
            s.paint.color = r.color(value["color"], childPointer(pointer, "color"));
        else if (value.contains("gradient"))
            s.paint = readGradient(r, value["gradient"], childPointer(pointer, "gradient"));
    } else if (value.contains("color") || value.contains("gradient")) {
        // When both keys are present, the pointer names "color".
        r.fail(childPointer(pointer, value.contains("color") ? "color" : "gradient"),
               "a gradient shape takes its colours from \"stops\"");
    }
    s.opacity = r.number(value, pointer, "opacity", 1.0f, 0.0f, 1.0f);
    if (value.contains("blend"))
        s.blend = r.choice(value["blend"], childPointer(pointer, "blend"), {"over", "replace"}) == 0
                      ? SpriteBlend::Over
                      : SpriteBlend::Replace;
    return s;
}

// FNV-1a over the bytes of the text. Passing an earlier result as `hash` continues from it, which
// is how parseSpriteRecipe chains two strings; an empty text returns the seed unchanged.
uint64_t fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    for (char c : text) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
        // sign-extended and flip the upper 56 bits, giving different hashes on different
        // platforms.
        hash ^= uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// The size is read first because later limits depend on it: the border insets are bounded by it
// and the painting budget multiplies it by the number of shapes.
SpriteRecipe parseSpriteRecipe(const nlohmann::json& document, const std::string& fileForErrors) {
    const Reader r(fileForErrors);
    const std::string root;
    r.requireObject(document, root);
    r.allowOnly(document, root, {"size", "background", "pivot", "pixelsPerUnit", "border", "shapes"});

    SpriteRecipe recipe;
    const glm::vec2 size = r.vec2(r.required(document, root, "size"), "/size", 1.0f, float(kMaxSide));
    // Sizes arrive as floats, so 128.5 is within range and has to be refused here. Whole numbers
    // up to kMaxSide are exact in a float, which makes the int casts below lossless.
    if (size.x != std::floor(size.x) || size.y != std::floor(size.y))
        r.expected("/size", "whole numbers of pixels", document["size"]);
    recipe.width = int(size.x);
    recipe.height = int(size.y);
    if (document.contains("background"))
        recipe.background = r.color(document["background"], "/background");
    if (document.contains("pivot"))
        recipe.meta.pivot = r.vec2(document["pivot"], "/pivot", -10.0f, 10.0f);
    recipe.meta.pixelsPerUnit = r.number(document, root, "pixelsPerUnit", 100.0f, 0.001f, 1.0e6f);
    if (document.contains("border")) {
        const json& border = document["border"];
        if (!border.is_array() || border.size() != 4)
            r.expected("/border", "[left, bottom, right, top] in pixels", border);
        // Even indices are left and right, bounded by the width; odd ones are bottom and top,
        // bounded by the height.
        for (std::size_t i = 0; i < 4; ++i) {
            const float v =
                r.number(border[i], childPointer("/border", i), 0.0f, float(i % 2 ? recipe.height : recipe.width));
            if (v != std::floor(v))
                r.expected(childPointer("/border", i), "a whole number of pixels", border[i]);
            recipe.meta.border[int(i)] = int(v);
        }
        // Insets that just meet are fine: on a width of 16, left 8 and right 8 pass, while 9 and 8
        // fail.
        if (recipe.meta.border.x + recipe.meta.border.z > recipe.width ||
            recipe.meta.border.y + recipe.meta.border.w > recipe.height)
            r.fail("/border", "the insets overlap: they add up to more than the sprite's size");
    }

    if (document.contains("shapes")) {
        const json& shapes = document["shapes"];
        if (!shapes.is_array())
            r.expected("/shapes", "an array of shapes", shapes);
        r.atMost(shapes, "/shapes", kMaxShapes, "shapes");
        // Computed in double because 4096 x 4096 x 256 is 2^32, too large for an int. It comes
        // before the loop, so an oversized recipe is refused without reading its shapes.
        if (double(recipe.width) * recipe.height * double(shapes.size()) > kMaxPaintedPixels)
            r.fail("/shapes", std::to_string(shapes.size()) + " shapes on " + std::to_string(recipe.width) + "x" +
                                  std::to_string(recipe.height) + " pixels is more painting than a sprite may ask (" +
                                  "width x height x shapes at most " + std::to_string(int(kMaxPaintedPixels)) + ")");
        // The array order is kept, since later shapes paint over earlier ones.
        for (std::size_t i = 0; i < shapes.size(); ++i)
            recipe.shapes.push_back(readShape(r, shapes[i], childPointer("/shapes", i)));
    }

    // The version is hashed first and seeds the hash of the document, so raising it changes the
    // result for an unchanged recipe. The parsed JSON is dumped rather than the file's text, so
    // whitespace does not count; writing out a default value does change the hash, though the
    // image stays the same.
    recipe.hash = fnv1a(document.dump(), fnv1a(std::to_string(kPainterVersion)));
    return recipe;
}

} // namespace tw
