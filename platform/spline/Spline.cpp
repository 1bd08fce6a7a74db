#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

namespace tw {
namespace {

constexpr float kMaxSamplesPerSegment = 10000.0f; // a bound on work per path, whatever the caller asks

/// The member of `ease`'s family that the ease-in and ease-out choice asks for.
Ease variant(Ease ease, bool easeIn, bool easeOut) {
    if (ease == Ease::linear || (!easeIn && !easeOut))
        return Ease::linear;
    // Families sit in the enum as in, out, in-out triples right after linear.
    int first = 1 + (int(ease) - 1) / 3 * 3;
    int offset = easeIn && easeOut ? 2 : (easeIn ? 0 : 1);
    return Ease(first + offset);
}

float clampedParameter(float t) {
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

} // namespace

SplinePath::SplinePath(const std::vector<glm::vec3>& input, float smoothness) {
    for (const glm::vec3& p : input)
        if (points_.empty() || p != points_.back())
            points_.push_back(p);
    if (points_.size() < 2)
        return;
    // Centripetal knots: each interval is the square root of the distance between its points. The ends
    // get mirrored neighbours so the first and last segments have a tangent to follow.
    std::size_t n = points_.size();
    glm::vec3 before = 2.0f * points_[0] - points_[1];
    glm::vec3 after = 2.0f * points_[n - 1] - points_[n - 2];
    points_.insert(points_.begin(), before);
    points_.push_back(after);
    knots_.resize(points_.size());
    knots_[0] = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i)
        knots_[i] = knots_[i - 1] + std::sqrt(glm::distance(points_[i - 1], points_[i]));

    float s = std::isfinite(smoothness) ? std::clamp(std::round(smoothness), 1.0f, kMaxSamplesPerSegment) : 1.0f;
    samplesPerSegment_ = int(s);
    int total = segments() * samplesPerSegment_;
    lengths_.reserve(std::size_t(total) + 1);
    lengths_.push_back(0.0f);
    glm::vec3 prev = points_[1];
    for (int i = 1; i <= total; ++i) {
        glm::vec3 p = atSample(float(i));
        lengths_.push_back(lengths_.back() + glm::distance(prev, p));
        prev = p;
    }
}

glm::vec3 SplinePath::pointAt(float t) const {
    if (points_.empty())
        return glm::vec3(0.0f);
    if (degenerate())
        return points_.front();
    float target = clampedParameter(t) * length();
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    if (it == lengths_.end())
        return points_[points_.size() - 2];
    std::size_t hi = std::size_t(it - lengths_.begin());
    std::size_t lo = hi - 1;
    float span = lengths_[hi] - lengths_[lo];
    float within = span > 0.0f ? (target - lengths_[lo]) / span : 0.0f;
    // Between two samples the curve is evaluated again, so the result lies on it, not on a chord.
    return atSample(float(lo) + within);
}

glm::vec3 SplinePath::move(const glm::vec3& current, float& t, float maxSpeed, Ease ease, bool easeIn, bool easeOut,
                           float deltaTime) const {
    if (points_.empty())
        return current;
    if (degenerate()) {
        t = 1.0f;
        return points_.front();
    }
    t = clampedParameter(t);
    float step = maxSpeed * deltaTime; // the farthest the point may move in this call
    if (!(step > 0.0f) || !std::isfinite(step))
        return current;

    Ease curve = variant(ease, easeIn, easeOut);
    auto placeAt = [&](float param) { return pointAt(tw::ease(curve, param)); };
    auto within = [&](const glm::vec3& p) { return glm::distance(current, p) <= step; };

    float next = std::min(1.0f, t + step / length());
    glm::vec3 candidate = placeAt(next);
    if (within(candidate)) {
        t = next;
        return candidate;
    }
    glm::vec3 here = placeAt(t);
    if (!within(here)) {
        // Off the path (placed elsewhere, or moved by someone else): head for it at full speed first.
        return current + glm::normalize(here - current) * step;
    }
    // An eased stretch would outrun the speed: take the farthest progress that stays within the step.
    float lo = t, hi = next;
    for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (lo + hi);
        if (within(placeAt(mid)))
            lo = mid;
        else
            hi = mid;
    }
    t = lo;
    return placeAt(lo);
}

/// The curve at a sample position (segment index * samples per segment + fraction).
glm::vec3 SplinePath::atSample(float sample) const {
    float u = sample / float(samplesPerSegment_);
    int seg = std::clamp(int(u), 0, segments() - 1);
    return segmentPoint(std::size_t(seg) + 1, std::clamp(u - float(seg), 0.0f, 1.0f));
}

/// Barry and Goldman's pyramid for the segment from points_[i] to points_[i + 1], u in [0, 1].
glm::vec3 SplinePath::segmentPoint(std::size_t i, float u) const {
    const glm::vec3 &p0 = points_[i - 1], &p1 = points_[i], &p2 = points_[i + 1], &p3 = points_[i + 2];
    float t0 = knots_[i - 1], t1 = knots_[i], t2 = knots_[i + 1], t3 = knots_[i + 2];
    float t = t1 + (t2 - t1) * u;
    glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

namespace {

/// The path for these points, from a few kept from recent calls: a component calls moveOnPath with the
/// same points every frame, and measuring the curve again each time costs tens of microseconds.
const SplinePath& cachedPath(const std::vector<glm::vec3>& points, float smoothness) {
    struct Entry {
        std::vector<glm::vec3> points;
        float smoothness;
        std::shared_ptr<const SplinePath> path;
    };
    constexpr std::size_t kKept = 8;
    thread_local std::vector<Entry> recent; // most recently used first
    for (std::size_t i = 0; i < recent.size(); ++i) {
        if (recent[i].smoothness == smoothness && recent[i].points == points) {
            std::rotate(recent.begin(), recent.begin() + std::ptrdiff_t(i), recent.begin() + std::ptrdiff_t(i) + 1);
            return *recent.front().path;
        }
    }
    if (recent.size() == kKept)
        recent.pop_back();
    recent.insert(recent.begin(), Entry{points, smoothness, std::make_shared<const SplinePath>(points, smoothness)});
    return *recent.front().path;
}

} // namespace

glm::vec3 pointOnPath(const std::vector<glm::vec3>& points, float t, float smoothness) {
    return cachedPath(points, smoothness).pointAt(t);
}

glm::vec3 moveOnPath(const std::vector<glm::vec3>& points, const glm::vec3& current, float& t, float maxSpeed,
                     float smoothness, Ease ease, bool easeIn, bool easeOut, float deltaTime) {
    if (points.empty())
        return current; // no table to build
    return cachedPath(points, smoothness).move(current, t, maxSpeed, ease, easeIn, easeOut, deltaTime);
}

} // namespace tw
