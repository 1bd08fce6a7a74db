#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/Easing.h"

namespace tw {

/// A smooth path through positions: a centripetal Catmull-Rom curve through every point in order (it has
/// no cusps or loops where points bunch up), measured by arc length. Consecutive repeats of a point are
/// skipped. Path parameters run from 0 at the first point to 1 at the last, in proportion to the length
/// travelled along the curve. The free functions below keep the paths of their last few point lists, so
/// calling them every frame with the same points measures the curve only once.
class SplinePath {
public:
    /// `smoothness` is the number of samples per segment used to measure length (at least 1, at most
    /// 10,000); higher is smoother and more exact.
    explicit SplinePath(const std::vector<glm::vec3>& points, float smoothness = 100.0f);

    /// No points at all.
    bool empty() const { return points_.empty(); }
    /// Fewer than two distinct points: the path is a single place (or nothing).
    bool degenerate() const { return points_.size() < 2; }
    /// Length along the curve, in the points' units.
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    /// The point at arc-length fraction t (clamped to [0, 1]); the origin for no points.
    glm::vec3 pointAt(float t) const;
    /// One step of moveOnPath (below) along this path.
    glm::vec3 move(const glm::vec3& current, float& t, float maxSpeed, Ease ease, bool easeIn, bool easeOut,
                   float deltaTime) const;

private:
    int segments() const { return int(points_.size()) - 3; }
    glm::vec3 atSample(float sample) const;
    glm::vec3 segmentPoint(std::size_t i, float u) const;

    std::vector<glm::vec3> points_; // with a mirrored neighbour at each end once there are two or more
    std::vector<float> knots_;
    std::vector<float> lengths_; // cumulative length at each sample
    int samplesPerSegment_ = 1;
};

/// The point on the path at arc-length fraction t (clamped to [0, 1]). No points gives the origin; one
/// gives itself.
glm::vec3 pointOnPath(const std::vector<glm::vec3>& points, float t, float smoothness = 100.0f);

/// Moves a point one step along the path and returns its new position; call once per frame with the same
/// `t`, which keeps the progress between calls (start it at 0).
///
/// - Progress runs at `maxSpeed` units per second of path length; the returned point is never farther
///   than maxSpeed * deltaTime from `current` (the speed caps progress, so eased stretches that would run
///   faster are held back). A `current` away from the path is first brought toward it at that speed.
/// - `smoothness`: samples per segment for the length measure (see SplinePath); 100 is plenty for paths of
///   a few hundred units.
/// - `ease` names the curve family (easeInSine, easeOutSine and easeInOutSine all mean sine); `easeIn`
///   and `easeOut` choose which ends it shapes: both gives the in-out curve, one the in or the out curve,
///   neither a steady run. Overshooting curves (back, elastic) are held within the path's ends.
/// - At the end t stays 1 and the point stays on the last position.
/// - No points: `current` comes back unchanged. One point: that point, with t = 1.
glm::vec3 moveOnPath(const std::vector<glm::vec3>& points, const glm::vec3& current, float& t, float maxSpeed,
                     float smoothness, Ease ease, bool easeIn, bool easeOut, float deltaTime);

} // namespace tw
