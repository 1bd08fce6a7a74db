// Reading sprite recipes: every check in one place, each failure naming the file and the JSON pointer.
#include "platform/render/SpritePainter.h"

#include "platform/core/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace tw {
namespace {

using nlohmann::json;

// Bump when painting changes in a way that alters the pixels of an unchanged recipe (invalidates caches).
constexpr uint64_t kPainterVersion = 1;
// Limits both sides of a sprite, and the size of text. The largest sprite has 4096 * 4096 =
// 16,777,216 pixels.
constexpr int kMaxSide = 4096;      // pixels
constexpr float kMaxCoord = 1.0e5f; // pixels; far beyond any sprite, catches unit mix-ups

// JSON Pointer reserves '/' as its separator and '~' as its escape, so "a/b~c" becomes "a~1b~0c".
// Working character by character keeps the '~' of an inserted escape from being escaped again.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The document root is the empty pointer, so child("", "size") gives "/size".
std::string child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + escapeKey(key);
}
std::string child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Keeps error messages short: a dump of more than 40 characters is cut to 37 plus the three dots,
// 40 in total.
std::string shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// Checked access to the document for the read functions below. A method either returns a value
// that passed its checks or throws DataError, so callers need no error paths and parsing stops at
// the first problem. The pointer argument is carried along purely to say where a value sits.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // An empty pointer means the document itself, and then the file name stands alone. Being
    // noreturn lets callers such as color() and choice() end in a failure without returning a
    // value.
    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
        throw DataError(pointer.empty() ? file_ : file_ + ":" + pointer, problem);
    }
    [[noreturn]] void expected(const std::string& pointer, const std::string& what, const json& got) const {
        fail(pointer, "expected " + what + ", got " + shown(got));
    }

    void requireObject(const json& value, const std::string& pointer) const {
        if (!value.is_object())
            expected(pointer, "an object", value);
    }

    // Refusing unknown keys makes a misspelt optional field an error instead of a silent fall back
    // to its default.
    void allowOnly(const json& object, const std::string& pointer, std::initializer_list<std::string_view> keys) const {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                std::string list;
                for (std::string_view k : keys)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                fail(child(pointer, it.key()), "unknown field \"" + it.key() + "\" (known: " + list + ")");
            }
    }

    // The result refers into the document and lives as long as that does. The error points at the
    // place where the field should have been.
    const json& required(const json& object, const std::string& pointer, const char* key) const {
        auto it = object.find(key);
        if (it == object.end())
            fail(child(pointer, key), std::string("missing required field \"") + key + "\"");
        return *it;
    }

    float number(const json& value, const std::string& pointer, float min, float max) const {
        if (!value.is_number())
            expected(pointer, "a number", value);
        // The range is checked in double, before narrowing: 1.00000001 is refused for a maximum of
        // 1, though as a float it would round to 1. Both limits are themselves allowed.
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            expected(pointer, "a number in " + range(min, max), value);
        return float(v);
    }
    // The fallback is for an absent key. A key that is present with null goes through the checks
    // and fails as not a number.
    float number(const json& object, const std::string& pointer, const char* key, float fallback, float min,
                 float max) const {
        auto it = object.find(key);
        return it == object.end() ? fallback : number(*it, child(pointer, key), min, max);
    }
    float requiredNumber(const json& object, const std::string& pointer, const char* key, float min, float max) const {
        return number(required(object, pointer, key), child(pointer, key), min, max);
    }

    // One range serves both components; the default allows negative coordinates, so things may lie
    // partly outside the sprite.
    glm::vec2 vec2(const json& value, const std::string& pointer, float min = -kMaxCoord, float max = kMaxCoord) const {
        if (!value.is_array() || value.size() != 2)
            expected(pointer, "[x, y]", value);
        return {number(value[0], child(pointer, std::size_t(0)), min, max),
                number(value[1], child(pointer, std::size_t(1)), min, max)};
    }
    glm::vec2 requiredVec2(const json& object, const std::string& pointer, const char* key) const {
        return vec2(required(object, pointer, key), child(pointer, key));
    }

    // Both notations end up as channels from 0 to 1, and alpha is 1 when it is left out.
    Color color(const json& value, const std::string& pointer) const {
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            // Checking the digits here means std::stoi below cannot fail. The cast to uint8_t
            // matters because isxdigit() is undefined for negative char values.
            const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
            if (!hex)
                expected(pointer, "a colour \"#rrggbb\" or \"#rrggbbaa\"", value);
            // Channel i starts after the '#' and i pairs of digits: in "#ff8000" channel 1 is
            // "80", which is 128 / 255, about 0.502.
            auto channel = [&](std::size_t i) {
                return float(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
            };
            return {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
        }
        if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Starting from ones supplies the alpha when the array has three entries.
            std::array<float, 4> c{1, 1, 1, 1};
            for (std::size_t i = 0; i < value.size(); ++i)
                c[i] = number(value[i], child(pointer, i), 0.0f, 1.0f);
            return {c[0], c[1], c[2], c[3]};
        }
        expected(pointer, "a colour [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb(aa)\"", value);
    }

    std::string string(const json& value, const std::string& pointer) const {
        if (!value.is_string())
            expected(pointer, "a string", value);
        return value.get<std::string>();
    }

    /// One of the given names; returns its index.
    std::size_t choice(const json& value, const std::string& pointer,
                       const std::vector<std::string_view>& names) const {
        // The index returned is the position in names, so callers depend on the order in which
        // they list them.
        std::string list;
        for (std::string_view n : names)
            list += (list.empty() ? "" : ", ") + ("\"" + std::string(n) + "\"");
        if (value.is_string()) {
            auto it = std::find(names.begin(), names.end(), value.get_ref<const std::string&>());
            if (it != names.end())
                return std::size_t(it - names.begin());
        }
        // Reached both for a string that is not in the list and for a value that is no string.
        expected(pointer, "one of " + list, value);
    }

private:
    static std::string range(float min, float max) {
        auto text = [](float v) {
            std::string s = std::to_string(v);
            // to_string() gives six decimals. 0.001 goes from "0.001000" to "0.001"; 100 goes from
            // "100.000000" to "100." and then loses the point, which has protected the zeros
            // before it.
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.')
                s.pop_back();
            return s;
        };
        return text(min) + ".." + text(max);
    }

    // A reference, so the string given to the constructor must outlive the Reader.
    const std::string& file_;
};

// Returns at least two stops with offsets from 0 to 1 in non-decreasing order.
std::vector<GradientStop> readStops(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_array() || value.size() < 2)
        r.expected(pointer, "an array of at least two stops [offset, colour]", value);
    std::vector<GradientStop> stops;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string p = child(pointer, i);
        const json& stop = value[i];
        if (!stop.is_array() || stop.size() != 2)
            r.expected(p, "a stop [offset, colour]", stop);
        GradientStop s{r.number(stop[0], child(p, std::size_t(0)), 0.0f, 1.0f),
                       r.color(stop[1], child(p, std::size_t(1)))};
        // Comparing with the previous stop is enough, as the earlier ones are already in order.
        // Offsets 0, 0.5, 0.5, 1 pass; 0, 0.6, 0.4 fail at the third stop.
        if (!stops.empty() && s.offset < stops.back().offset)
            r.fail(child(p, std::size_t(0)), "stop offsets must not decrease");
        stops.push_back(s);
    }
    return stops;
}

// The type is read first because it decides which other fields are allowed: "radius" on a linear
// gradient is an unknown field.
SpritePaint readGradient(const Reader& r, const json& value, const std::string& pointer) {
    r.requireObject(value, pointer);
    SpritePaint paint;
    const std::size_t kind = r.choice(r.required(value, pointer, "type"), child(pointer, "type"), {"linear", "radial"});
    if (kind == 0) {
        r.allowOnly(value, pointer, {"type", "from", "to", "stops"});
        paint.kind = SpritePaint::Kind::Linear;
        paint.from = r.requiredVec2(value, pointer, "from");
        paint.to = r.requiredVec2(value, pointer, "to");
    } else {
        r.allowOnly(value, pointer, {"type", "center", "radius", "stops"});
        paint.kind = SpritePaint::Kind::Radial;
        paint.center = r.requiredVec2(value, pointer, "center");
        // The lower limit rules out a zero radius.
        paint.radius = r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord);
    }
    paint.stops = readStops(r, r.required(value, pointer, "stops"), child(pointer, "stops"));
    return paint;
}

// The caller sets the smallest count that makes sense for its shape: two for a line, three for a
// polygon.
std::vector<glm::vec2> readPoints(const Reader& r, const json& object, const std::string& pointer, std::size_t least) {
    const json& value = r.required(object, pointer, "points");
    const std::string p = child(pointer, "points");
    if (!value.is_array() || value.size() < least)
        r.expected(p, "an array of at least " + std::to_string(least) + " points [x, y]", value);
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i < value.size(); ++i)
        points.push_back(r.vec2(value[i], child(p, i)));
    return points;
}

glm::vec4 readBox(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_array() || value.size() != 4)
        r.expected(pointer, "[x, y, width, height]", value);
    glm::vec4 box;
    // The first two entries are a position and may be negative; width and height may be zero but
    // not less.
    for (std::size_t i = 0; i < 4; ++i)
        box[int(i)] = r.number(value[i], child(pointer, i), i < 2 ? -kMaxCoord : 0.0f, kMaxCoord);
    return box;
}

// Reads one shape in two stages. The switch refuses unknown keys and fills in what belongs to the
// type; the code after it handles the fields that shapes share, such as paint, opacity and blend.
SpriteShape readShape(const Reader& r, const json& value, const std::string& pointer) {
    r.requireObject(value, pointer);
    // The position of a name here is its case number in the switch below, so the two must change
    // together. "text" is number 7 and lands in the default case.
    static const std::vector<std::string_view> kTypes = {"circle",  "ring",           "rect",           "line",
                                                         "polygon", "linearGradient", "radialGradient", "text"};
    const std::size_t type = r.choice(r.required(value, pointer, "type"), child(pointer, "type"), kTypes);

    SpriteShape s;
    // Keys every shape may carry; each kind adds its own below.
    auto allow = [&](std::initializer_list<std::string_view> own) {
        // "color" and "gradient" are let through for the gradient types as well, so that the check
        // after the switch can refuse them with a more helpful message.
        std::vector<std::string_view> keys = {"type", "color", "gradient", "opacity", "blend"};
        keys.insert(keys.end(), own.begin(), own.end());
        for (auto it = value.begin(); it != value.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                std::string list;
                for (std::string_view k : keys)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                r.fail(child(pointer, it.key()), "unknown field \"" + it.key() + "\" for a " +
                                                     std::string(kTypes[type]) + " (known: " + list + ")");
            }
    };

    switch (type) {
    case 0: // circle
        allow({"center", "radius", "outline"});
        s.kind = SpriteShape::Kind::Circle;
        s.center = r.requiredVec2(value, pointer, "center");
        {
            const json& radius = r.required(value, pointer, "radius");
            // An array gives separate x and y radii, an ellipse; a single number is used for both.
            if (radius.is_array())
                s.radii = r.vec2(radius, child(pointer, "radius"), 0.001f, kMaxCoord);
            else
                s.radii = glm::vec2(r.number(radius, child(pointer, "radius"), 0.001f, kMaxCoord));
        }
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    case 1: // ring
        allow({"center", "radius", "width", "startAngle", "endAngle"});
        s.kind = SpriteShape::Kind::Ring;
        s.center = r.requiredVec2(value, pointer, "center");
        s.radii = glm::vec2(r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord));
        s.width = r.requiredNumber(value, pointer, "width", 0.001f, kMaxCoord);
        // One angle is enough to make an arc, and the other takes its default: startAngle 90 alone
        // means 90 to 360. With neither, arc stays false.
        s.arc = value.contains("startAngle") || value.contains("endAngle");
        s.startAngle = r.number(value, pointer, "startAngle", 0.0f, -720.0f, 720.0f);
        s.endAngle = r.number(value, pointer, "endAngle", 360.0f, -720.0f, 720.0f);
        // Angles are not wrapped, so 270 to 90 is refused; the same quarter turns are written 270
        // to 450, which the limit of 720 permits.
        if (s.arc && s.endAngle <= s.startAngle)
            r.fail(child(pointer, "endAngle"), "expected an angle greater than startAngle");
        break;
    case 2: // rect
        allow({"box", "radius", "outline"});
        s.kind = SpriteShape::Kind::Rect;
        // Must come before the corner radius, which is capped at half the shorter side: a box 40
        // wide and 10 high with radius 20 gets 5.
        s.box = readBox(r, r.required(value, pointer, "box"), child(pointer, "box"));
        s.hasBox = true;
        // Rounder than a pill is not possible; like CSS, an oversized radius gives the pill.
        s.cornerRadius =
            std::min(r.number(value, pointer, "radius", 0.0f, 0.0f, kMaxCoord), 0.5f * std::min(s.box.z, s.box.w));
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    case 3: // line
        allow({"from", "to", "points", "width", "cap"});
        s.kind = SpriteShape::Kind::Line;
        // Naming an end point next to "points" is refused rather than ignored, since one of the
        // two would have no effect.
        if (value.contains("points")) {
            if (value.contains("from") || value.contains("to"))
                r.fail(child(pointer, "points"), "give either \"from\" and \"to\" or \"points\", not both");
            s.points = readPoints(r, value, pointer, 2);
        } else {
            // Stored as a list of two points, so both notations leave the line in the same form.
            s.points = {r.requiredVec2(value, pointer, "from"), r.requiredVec2(value, pointer, "to")};
        }
        s.width = r.requiredNumber(value, pointer, "width", 0.001f, kMaxCoord);
        // Without "cap" the default of SpriteShape stands.
        if (value.contains("cap"))
            s.cap =
                r.choice(value["cap"], child(pointer, "cap"), {"round", "butt"}) == 0 ? LineCap::Round : LineCap::Butt;
        break;
    case 4: // polygon
        allow({"points", "outline"});
        s.kind = SpriteShape::Kind::Polygon;
        s.points = readPoints(r, value, pointer, 3);
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, kMaxCoord);
        break;
    // The gradient is the shape itself here, so its fields sit directly on the shape and go
    // straight into s.paint. An optional "box" is read after the switch.
    case 5: // linearGradient
        allow({"from", "to", "stops", "box"});
        s.kind = SpriteShape::Kind::Fill;
        s.paint.kind = SpritePaint::Kind::Linear;
        s.paint.from = r.requiredVec2(value, pointer, "from");
        s.paint.to = r.requiredVec2(value, pointer, "to");
        s.paint.stops = readStops(r, r.required(value, pointer, "stops"), child(pointer, "stops"));
        break;
    case 6: // radialGradient
        allow({"center", "radius", "stops", "box"});
        s.kind = SpriteShape::Kind::Fill;
        s.paint.kind = SpritePaint::Kind::Radial;
        s.paint.center = r.requiredVec2(value, pointer, "center");
        s.paint.radius = r.requiredNumber(value, pointer, "radius", 0.001f, kMaxCoord);
        s.paint.stops = readStops(r, r.required(value, pointer, "stops"), child(pointer, "stops"));
        break;
    default: { // text
        allow({"text", "size", "position", "font", "anchor", "outline", "outlineColor"});
        s.kind = SpriteShape::Kind::Text;
        s.text = r.string(r.required(value, pointer, "text"), child(pointer, "text"));
        if (s.text.empty())
            r.fail(child(pointer, "text"), "expected some text, got an empty string");
        s.size = r.requiredNumber(value, pointer, "size", 1.0f, float(kMaxSide));
        s.position = r.requiredVec2(value, pointer, "position");
        if (value.contains("font"))
            s.font = r.choice(value["font"], child(pointer, "font"), {"sans", "sansBold"}) == 0 ? FontFace::Sans
                                                                                                : FontFace::SansBold;
        if (value.contains("anchor")) {
            // Fractions of the text's extent, with y 0 at the top, in the order of the names
            // below. "bottomLeft" is number 7 and gives {0, 1}.
            static constexpr std::array<glm::vec2, 9> kAnchors = {glm::vec2{0.5f, 0.5f}, {0.5f, 0.0f}, {0.5f, 1.0f},
                                                                  {0.0f, 0.5f},          {1.0f, 0.5f}, {0.0f, 0.0f},
                                                                  {1.0f, 0.0f},          {0.0f, 1.0f}, {1.0f, 1.0f}};
            s.anchor = kAnchors[r.choice(
                value["anchor"], child(pointer, "anchor"),
                {"center", "top", "bottom", "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight"})];
        }
        s.outline = r.number(value, pointer, "outline", 0.0f, 0.0f, 64.0f);
        if (value.contains("outlineColor"))
            s.outlineColor = r.color(value["outlineColor"], child(pointer, "outlineColor"));
        break;
    }
    }

    // The test for Fill leaves out rect, whose box was read in the switch. A gradient shape
    // without a box keeps hasBox as SpriteShape sets it.
    if (value.contains("box") && s.kind == SpriteShape::Kind::Fill) {
        s.box = readBox(r, value["box"], child(pointer, "box"));
        s.hasBox = true;
    }
    // With neither "color" nor "gradient" the shape keeps the default paint; a gradient replaces
    // the whole paint.
    if (s.kind != SpriteShape::Kind::Fill) {
        if (value.contains("color") && value.contains("gradient"))
            r.fail(child(pointer, "gradient"), "give either \"color\" or \"gradient\", not both");
        if (value.contains("color"))
            s.paint.color = r.color(value["color"], child(pointer, "color"));
        else if (value.contains("gradient"))
            s.paint = readGradient(r, value["gradient"], child(pointer, "gradient"));
    } else if (value.contains("color") || value.contains("gradient")) {
        r.fail(child(pointer, value.contains("color") ? "color" : "gradient"),
               "a gradient shape takes its colours from \"stops\"");
    }
    s.opacity = r.number(value, pointer, "opacity", 1.0f, 0.0f, 1.0f);
    if (value.contains("blend"))
        s.blend = r.choice(value["blend"], child(pointer, "blend"), {"over", "replace"}) == 0 ? SpriteBlend::Over
                                                                                              : SpriteBlend::Replace;
    return s;
}

// FNV-1a: mix in a byte, then multiply, with overflow wrapping modulo 2^64. Passing an earlier
// result as the second argument continues that hash. The cast to uint8_t gives the same value
// whether char is signed or not.
uint64_t fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    for (char c : text) {
        hash ^= uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// Returns a complete recipe or throws DataError; there is no partial result. Nothing is painted
// here, so loadFolder() can check its files in order before sharing out the work.
SpriteRecipe parseSpriteRecipe(const nlohmann::json& document, const std::string& fileForErrors) {
    const Reader r(fileForErrors);
    const std::string root;
    r.requireObject(document, root);
    r.allowOnly(document, root, {"size", "background", "pivot", "pixelsPerUnit", "border", "shapes"});

    SpriteRecipe recipe;
    const glm::vec2 size = r.vec2(r.required(document, root, "size"), "/size", 1.0f, float(kMaxSide));
    // The range check has already kept both sides within 1 to 4096, where float holds whole
    // numbers exactly; 64.5 is refused here instead of being cut to 64.
    if (size.x != std::floor(size.x) || size.y != std::floor(size.y))
        r.expected("/size", "whole numbers of pixels", document["size"]);
    recipe.width = int(size.x);
    recipe.height = int(size.y);
    if (document.contains("background"))
        recipe.background = r.color(document["background"], "/background");
    // The range reaches past 0 to 1, so a pivot may lie outside the sprite.
    if (document.contains("pivot"))
        recipe.meta.pivot = r.vec2(document["pivot"], "/pivot", -10.0f, 10.0f);
    recipe.meta.pixelsPerUnit = r.number(document, root, "pixelsPerUnit", 100.0f, 0.001f, 1.0e6f);
    if (document.contains("border")) {
        const json& border = document["border"];
        if (!border.is_array() || border.size() != 4)
            r.expected("/border", "[left, bottom, right, top] in pixels", border);
        for (std::size_t i = 0; i < 4; ++i) {
            // Entries 0 and 2, left and right, are limited by the width; entries 1 and 3, bottom
            // and top, by the height.
            const float v = r.number(border[i], child("/border", i), 0.0f, float(i % 2 ? recipe.height : recipe.width));
            if (v != std::floor(v))
                r.expected(child("/border", i), "a whole number of pixels", border[i]);
            recipe.meta.border[int(i)] = int(v);
        }
        // Insets that pass one by one can still collide: on a sprite 64 wide, left 40 and right 40
        // add up to 80 and fail, while 32 and 32 just fit.
        if (recipe.meta.border.x + recipe.meta.border.z > recipe.width ||
            recipe.meta.border.y + recipe.meta.border.w > recipe.height)
            r.fail("/border", "the insets overlap: they add up to more than the sprite's size");
    }

    // Shapes are optional; without them the recipe is just its background. The list keeps the
    // order of the document.
    if (document.contains("shapes")) {
        const json& shapes = document["shapes"];
        if (!shapes.is_array())
            r.expected("/shapes", "an array of shapes", shapes);
        for (std::size_t i = 0; i < shapes.size(); ++i)
            recipe.shapes.push_back(readShape(r, shapes[i], child("/shapes", i)));
    }

    // dump() writes no whitespace and this json type sorts its keys, so reformatting or reordering
    // a recipe file keeps its cached image. The painter version is hashed first, so raising it
    // changes the hash of unchanged recipes too.
    recipe.hash = fnv1a(document.dump(), fnv1a(std::to_string(kPainterVersion)));
    return recipe;
}

} // namespace tw
