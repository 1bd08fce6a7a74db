/*
 * Paints a sprite recipe into an image on the CPU, with smooth edges worked out from distances.
 * paint() fills a float canvas with the background and hands the shapes in order to paintShape(),
 * so later ones lie over earlier ones. Each kind of shape yields a signed distance in pixels,
 * negative inside, or a ready mask; either way it becomes a coverage from 0 to 1, by which
 * composite() blends the shape's paint in. The canvas stays premultiplied until the end, when
 * paint() divides the alpha out again and rounds to bytes.
 */
#include "platform/render/sprites/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979f;

/// Premultiplied RGBA floats while painting, so "over" is one multiply-add and gradients blend cleanly
/// into transparent stops.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;
    glm::vec4& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct PixelBounds {
    int x0, y0, x1, y1; // half-open: [x0, x1) x [y0, y1)
};

// The pixels a shape may touch, cut to the canvas so that composite() can index without checks. On
// a canvas 100 wide, a shape from 10.3 to 20.2 with margin 1 gives columns 9 to 22, the end
// excluded; a shape wholly off the canvas gives an empty range.
PixelBounds boundsOf(const Canvas& canvas, glm::vec2 lo, glm::vec2 hi, float margin) {
    // Clamped while still a float, since converting a float beyond int's range is undefined.
    auto clampTo = [](float v, int limit) { return int(std::clamp(v, 0.0f, float(limit))); };
    return {clampTo(std::floor(lo.x - margin), canvas.width), clampTo(std::floor(lo.y - margin), canvas.height),
            clampTo(std::ceil(hi.x + margin), canvas.width), clampTo(std::ceil(hi.y + margin), canvas.height)};
}

glm::vec4 premultiplied(const Color& c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

/// Coverage of a pixel whose centre lies `distance` pixels outside an edge (negative: inside).
float coverage(float distance) {
    // A ramp one pixel wide centred on the edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

/// Turns a filled shape's distance into that of a stroke of `width` lying just inside its edge.
float insideStroke(float distance, float width) {
    // With width 2, distances 0 and -2 both become 0, the two edges of the stroke, and -1 becomes
    // -1, its middle.
    return std::abs(distance + 0.5f * width) - 0.5f * width;
}

glm::vec4 sampleStops(const std::vector<GradientStop>& stops, float t) {
    if (t <= stops.front().offset)
        return premultiplied(stops.front().color);
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].offset) {
            const float span = stops[i].offset - stops[i - 1].offset;
            const float f = span > 0.0f ? (t - stops[i - 1].offset) / span : 1.0f;
            return glm::mix(premultiplied(stops[i - 1].color), premultiplied(stops[i].color), f);
        }
    return premultiplied(stops.back().color);
}

glm::vec4 samplePaint(const SpritePaint& paint, glm::vec2 p) {
    switch (paint.kind) {
    case SpritePaint::Kind::Solid:
        return premultiplied(paint.color);
    case SpritePaint::Kind::Linear: {
        const glm::vec2 axis = paint.to - paint.from;
        const float lengthSq = glm::dot(axis, axis);
        // The position of `p` projected on the axis, 0 at `from` and 1 at `to`, in canvas pixels
        // rather than relative to the shape. When both ends coincide the first stop's colour is
        // used throughout.
        const float t = lengthSq > 0.0f ? glm::dot(p - paint.from, axis) / lengthSq : 0.0f;
        return sampleStops(paint.stops, std::clamp(t, 0.0f, 1.0f));
    }
    case SpritePaint::Kind::Radial:
        return sampleStops(paint.stops, std::clamp(glm::length(p - paint.center) / paint.radius, 0.0f, 1.0f));
    }
    return {};
}

/// Runs `coverageAt(pixelCentre)` over the bounds and composites the shape's paint by that coverage.
template <class CoverageAt>
void composite(Canvas& canvas, const SpriteShape& shape, PixelBounds b, CoverageAt coverageAt) {
    const bool solid = shape.paint.kind == SpritePaint::Kind::Solid;
    const glm::vec4 solidColour = premultiplied(shape.paint.color);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            // Sampled at the pixel's centre; callers that look up a mask get the pixel index back
            // with int(p.x) and int(p.y).
            const glm::vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float k = coverageAt(p) * shape.opacity;
            if (k <= 0.0f)
                continue;
            const glm::vec4 src = solid ? solidColour : samplePaint(shape.paint, p);
            glm::vec4& dst = canvas.at(x, y);
            // Replace moves the canvas towards the paint, alpha included, so a transparent paint
            // erases what is there. Otherwise the paint goes over it: alpha 0.5 at coverage 0.5
            // keeps 0.75 of the old value.
            if (shape.blend == SpriteBlend::Replace)
                dst = glm::mix(dst, src, k);
            else
                dst = src * k + dst * (1.0f - src.a * k);
        }
}

float ellipseDistance(glm::vec2 p, glm::vec2 center, glm::vec2 radii) {
    const glm::vec2 q = p - center;
    if (radii.x == radii.y)
        return glm::length(q) - radii.x;
    // Close to the true distance near the edge, which is where anti-aliasing needs it.
    const float k0 = glm::length(q / radii);
    // Dividing by this length turns the scaled distance back into pixels. With radii (4, 2) and a
    // point 5 to the right of the centre, k0 = 1.25 and k1 = 0.3125, so the result is 1.25 * 0.25
    // / 0.3125 = 1.
    const float k1 = glm::length(q / (radii * radii));
    // At the exact centre k1 is zero, so the distance to the nearest edge is given directly.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float roundedBoxDistance(glm::vec2 p, glm::vec4 box, float radius) {
    const glm::vec2 half = 0.5f * glm::vec2(box.z, box.w);
    // abs() folds the four corners into one, and `q` is measured from the centre of that corner's
    // rounding. For a 10 x 10 box with radius 2, the sharp corner point has q = (2, 2) and lies
    // 2.83 - 2 = 0.83 outside.
    const glm::vec2 q = glm::abs(p - (glm::vec2(box.x, box.y) + half)) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Angle 0 points right and 90 up, so angles run anticlockwise on screen; arcDistance() negates y
// in its atan2 to match.
glm::vec2 onCircle(glm::vec2 center, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return center + radius * glm::vec2(std::cos(a), -std::sin(a)); // y grows downwards
}

float arcDistance(glm::vec2 p, const SpriteShape& s) {
    const float radius = s.radii.x;
    const float span = s.endAngle - s.startAngle;
    if (!s.arc || span >= 360.0f)
        return std::abs(glm::length(p - s.center) - radius) - 0.5f * s.width;
    const glm::vec2 q = p - s.center;
    float rel = std::atan2(-q.y, q.x) * 180.0f / kPi - s.startAngle;
    // Wraps the angle into 0 to 360 past the start, so arcs may cross the zero direction. From 350
    // to 380, a point at 10 degrees has rel = -340, which becomes 20 and lies within the span of
    // 30.
    rel -= 360.0f * std::floor(rel / 360.0f);
    if (rel <= span)
        return std::abs(glm::length(q) - radius) - 0.5f * s.width;
    // Beyond the span the nearer end point counts, which gives the arc round ends.
    const float toStart = glm::length(p - onCircle(s.center, radius, s.startAngle));
    const float toEnd = glm::length(p - onCircle(s.center, radius, s.endAngle));
    return std::min(toStart, toEnd) - 0.5f * s.width;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width, LineCap cap) {
    const glm::vec2 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // The nearest point on the segment, clamped to its ends, gives a stroke with round caps. A
    // segment without length has no direction to build a box from, so it becomes a round dot
    // whatever the cap.
    if (cap == LineCap::Round || lengthSq == 0.0f) {
        const float h = lengthSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - a - ab * h) - 0.5f * width;
    }
    // A box along the segment, in the segment's own frame.
    const float length = std::sqrt(lengthSq);
    const glm::vec2 along = ab / length;
    const glm::vec2 local{glm::dot(p - a, along), along.x * (p - a).y - along.y * (p - a).x};
    // The box ends flat at `a` and `b`. For a segment from (0, 0) to (10, 0) of width 4, the point
    // (12, 0) lies 2 outside, whereas a round cap would put it exactly on the edge.
    const glm::vec2 q{std::abs(local.x - 0.5f * length) - 0.5f * length, std::abs(local.y) - 0.5f * width};
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

struct Segment {
    glm::vec2 a, b;
    glm::vec2 lo, hi; // bounding box
};

std::vector<Segment> segmentsOf(const std::vector<glm::vec2>& points, bool closed) {
    std::vector<Segment> out;
    const std::size_t n = points.size();
    // A closed outline also joins the last point to the first: three points give three segments
    // closed and two open. An open line of one point gives none.
    for (std::size_t i = closed ? 0 : 1; i < n; ++i) {
        const glm::vec2 a = points[i == 0 ? n - 1 : i - 1], b = points[i];
        out.push_back({a, b, glm::min(a, b), glm::max(a, b)});
    }
    return out;
}

float pointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    const float h = lengthSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - a - ab * h);
}

/// Coverage over `b` of a polygon (even-odd rule) or of its inside stroke. Rows are handled one at a time:
/// the inside test comes from the row's edge crossings, and distances are taken only to the edges within
/// `reach` of the row, since farther edges cannot change a pixel's coverage. Long outlines (waves) stay
/// cheap that way.
std::vector<float> polygonCoverage(const std::vector<glm::vec2>& points, float outline, PixelBounds b) {
    const int bw = b.x1 - b.x0;
    std::vector<float> mask(std::size_t(std::max(bw, 0)) * std::size_t(std::max(b.y1 - b.y0, 0)), 0.0f);
    const std::vector<Segment> edges = segmentsOf(points, true);
    // Distances are capped here without changing the result: at outline + 1 a pixel is fully
    // covered when inside a filled shape, and uncovered when outside it or deeper than the stroke.
    const float reach = outline + 1.0f;
    std::vector<float> crossings;
    std::vector<const Segment*> near;
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = float(y) + 0.5f;
        crossings.clear();
        near.clear();
        for (const Segment& e : edges) {
            // Counting only one end of each edge as on the row makes an outline that passes
            // through a vertex at row height cross once, not twice. Level edges never cross, so
            // the division below cannot be by zero.
            if ((e.a.y <= py) != (e.b.y <= py))
                crossings.push_back(e.a.x + (py - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y));
            if (py >= e.lo.y - reach && py <= e.hi.y + reach)
                near.push_back(&e);
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings are sorted and x only grows, so one counter serves the whole row. With
        // crossings at 2 and 7, the pixel centred at 4.5 has passed one and is inside, and the one
        // at 7.5 has passed two and is outside. Crossings left of the bounds are still counted,
        // which keeps shapes cut by the canvas edge right.
        std::size_t passed = 0;
        for (int x = b.x0; x < b.x1; ++x) {
            const glm::vec2 p{float(x) + 0.5f, py};
            while (passed < crossings.size() && crossings[passed] < p.x)
                ++passed;
            const bool inside = passed % 2 == 1;
            float d = reach;
            for (const Segment* e : near)
                if (p.x >= e->lo.x - reach && p.x <= e->hi.x + reach)
                    d = std::min(d, pointSegmentDistance(p, e->a, e->b));
            const float signedDistance = inside ? -d : d;
            mask[std::size_t(y - b.y0) * std::size_t(bw) + std::size_t(x - b.x0)] =
                coverage(outline > 0.0f ? insideStroke(signedDistance, outline) : signedDistance);
        }
    }
    return mask;
}

/// Coverage over `b` of a polyline of `width`, with the same per-row pruning of far segments.
std::vector<float> polylineCoverage(const std::vector<glm::vec2>& points, float width, LineCap cap, PixelBounds b) {
    const int bw = b.x1 - b.x0;
    std::vector<float> mask(std::size_t(std::max(bw, 0)) * std::size_t(std::max(b.y1 - b.y0, 0)), 0.0f);
    const std::vector<Segment> segments = segmentsOf(points, false);
    const float reach = 0.5f * width + 1.0f;
    std::vector<const Segment*> near;
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = float(y) + 0.5f;
        near.clear();
        for (const Segment& s : segments)
            if (py >= s.lo.y - reach && py <= s.hi.y + reach)
                near.push_back(&s);
        for (int x = b.x0; x < b.x1; ++x) {
            const glm::vec2 p{float(x) + 0.5f, py};
            // The smallest distance over all segments merges them into one shape, so a
            // half-transparent line is not darker where its segments overlap.
            float d = reach;
            for (const Segment* s : near)
                if (p.x >= s->lo.x - reach && p.x <= s->hi.x + reach)
                    d = std::min(d, segmentDistance(p, s->a, s->b, width, cap));
            mask[std::size_t(y - b.y0) * std::size_t(bw) + std::size_t(x - b.x0)] = coverage(d);
        }
    }
    return mask;
}

/// Composites a shape whose coverage was worked out beforehand into `mask` over `b`.
void compositeMask(Canvas& canvas, const SpriteShape& shape, PixelBounds b, const std::vector<float>& mask) {
    const int bw = b.x1 - b.x0;
    // `b` must be the bounds the mask was made for, since rows and columns are counted from its
    // corner.
    composite(canvas, shape, b, [&](glm::vec2 p) {
        return mask[std::size_t(int(p.y) - b.y0) * std::size_t(bw) + std::size_t(int(p.x) - b.x0)];
    });
}

void pointBounds(const std::vector<glm::vec2>& points, glm::vec2& lo, glm::vec2& hi) {
    // Needs at least one point.
    lo = hi = points.front();
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

/// A halo of `radius` pixels around a coverage mask, `pad` pixels larger on every side.
std::vector<float> dilate(const TextMask& mask, float radius, int pad) {
    // `pad` must be no less than `reach` below, or the writes would leave the buffer. The
    // ceil(outline) + 1 that paintText() passes suffices: radius 1.2 gives reach 2 and pad 3,
    // radius 2 gives 3 for both.
    const int w = mask.width + 2 * pad, h = mask.height + 2 * pad;
    std::vector<float> out(std::size_t(w) * std::size_t(h), 0.0f);
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    const int reach = int(std::ceil(radius + 0.5f));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // A soft-edged disc: with radius 1 the centre weighs 1, the four direct neighbours 0.5
            // and the diagonal ones about 0.09.
            const float weight = coverage(std::sqrt(float(dx * dx + dy * dy)) - radius);
            if (weight > 0.0f)
                taps.push_back({dx, dy, weight});
        }
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const float c = float(mask.coverage[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)]) / 255.0f;
            if (c <= 0.0f)
                continue;
            for (const Tap& t : taps) {
                float& dst = out[std::size_t(y + pad + t.dy) * std::size_t(w) + std::size_t(x + pad + t.dx)];
                // The strongest contribution wins; adding them up would turn the soft rim solid
                // where discs overlap.
                dst = std::max(dst, c * t.weight);
            }
        }
    return out;
}

void paintText(Canvas& canvas, const SpriteShape& s) {
    const TextMask mask = rasterizeText(s.text, s.font, s.size);
    if (mask.empty())
        return;
    // The anchor is a fraction of the text's size, so 0.5 centres it. Rounding to whole pixels
    // lets mask and canvas pixels match one to one: position 50 with a mask 21 wide gives 39.5, so
    // the left edge is 40.
    const int left = int(std::lround(s.position.x - s.anchor.x * float(mask.width)));
    const int top = int(std::lround(s.position.y - s.anchor.y * float(mask.height)));

    // The halo goes down first and the letters over it, as it also fills the area beneath them.
    if (s.outline > 0.0f) {
        const int pad = int(std::ceil(s.outline)) + 1;
        const std::vector<float> halo = dilate(mask, s.outline, pad);
        const int w = mask.width + 2 * pad;
        // The copy keeps the shape's opacity and blend mode; only the paint is changed.
        SpriteShape haloShape = s;
        haloShape.paint = SpritePaint{};
        haloShape.paint.color = s.outlineColor;
        // No margin here or for the letters below: a pixel outside the mask's rectangle would
        // index outside its buffer.
        const PixelBounds b = boundsOf(canvas, {float(left - pad), float(top - pad)},
                                       {float(left - pad + w), float(top + mask.height + pad)}, 0.0f);
        composite(canvas, haloShape, b, [&](glm::vec2 p) {
            const int x = int(p.x) - (left - pad), y = int(p.y) - (top - pad);
            return halo[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        });
    }
    const PixelBounds b =
        boundsOf(canvas, {float(left), float(top)}, {float(left + mask.width), float(top + mask.height)}, 0.0f);
    composite(canvas, s, b, [&](glm::vec2 p) {
        const int x = int(p.x) - left, y = int(p.y) - top;
        return float(mask.coverage[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)]) / 255.0f;
    });
}

void paintShape(Canvas& canvas, const SpriteShape& s) {
    using Kind = SpriteShape::Kind;
    const float outline = s.outline;
    switch (s.kind) {
    case Kind::Circle:
        composite(canvas, s, boundsOf(canvas, s.center - s.radii, s.center + s.radii, 1.0f), [&](glm::vec2 p) {
            const float d = ellipseDistance(p, s.center, s.radii);
            return coverage(outline > 0.0f ? insideStroke(d, outline) : d);
        });
        break;
    case Kind::Ring: {
        // A stroke lies half its width on either side of the radius, so the bounds grow by that
        // half.
        const glm::vec2 reach(s.radii.x + 0.5f * s.width);
        composite(canvas, s, boundsOf(canvas, s.center - reach, s.center + reach, 1.0f),
                  [&](glm::vec2 p) { return coverage(arcDistance(p, s)); });
        break;
    }
    case Kind::Rect:
        composite(canvas, s, boundsOf(canvas, {s.box.x, s.box.y}, {s.box.x + s.box.z, s.box.y + s.box.w}, 1.0f),
                  [&](glm::vec2 p) {
                      const float d = roundedBoxDistance(p, s.box, s.cornerRadius);
                      return coverage(outline > 0.0f ? insideStroke(d, outline) : d);
                  });
        break;
    case Kind::Line: {
        glm::vec2 lo, hi;
        pointBounds(s.points, lo, hi);
        // Half the width for the stroke itself, and one pixel more for its soft edge.
        const PixelBounds b = boundsOf(canvas, lo, hi, 0.5f * s.width + 1.0f);
        compositeMask(canvas, s, b, polylineCoverage(s.points, s.width, s.cap, b));
        break;
    }
    case Kind::Polygon: {
        glm::vec2 lo, hi;
        pointBounds(s.points, lo, hi);
        const PixelBounds b = boundsOf(canvas, lo, hi, 1.0f);
        compositeMask(canvas, s, b, polygonCoverage(s.points, outline, b));
        break;
    }
    case Kind::Fill:
        // Without a box every canvas pixel is fully covered, with no soft border.
        if (s.hasBox)
            composite(canvas, s, boundsOf(canvas, {s.box.x, s.box.y}, {s.box.x + s.box.z, s.box.y + s.box.w}, 1.0f),
                      [&](glm::vec2 p) { return coverage(roundedBoxDistance(p, s.box, 0.0f)); });
        else
            composite(canvas, s, PixelBounds{0, 0, canvas.width, canvas.height}, [](glm::vec2) { return 1.0f; });
        break;
    case Kind::Text:
        paintText(canvas, s);
        break;
    }
}

} // namespace

Image paint(const SpriteRecipe& recipe) {
    Canvas canvas{recipe.width, recipe.height,
                  std::vector<glm::vec4>(std::size_t(recipe.width) * std::size_t(recipe.height),
                                         premultiplied(recipe.background))};
    for (const SpriteShape& shape : recipe.shapes)
        paintShape(canvas, shape);

    Image image = Image::blank(recipe.width, recipe.height);
    auto toByte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
        const glm::vec4 c = canvas.pixels[i];
        uint8_t* out = &image.pixels[i * 4];
        // Undoes the premultiplying: red 0.25 at alpha 0.5 is 0.5 again and is stored as 128.
        // Fully transparent pixels keep the zeros from blank(), which also avoids dividing by
        // zero.
        if (c.a > 0.0f) {
            out[0] = toByte(c.r / c.a);
            out[1] = toByte(c.g / c.a);
            out[2] = toByte(c.b / c.a);
        }
        out[3] = toByte(c.a);
    }
    return image;
}

} // namespace tw
