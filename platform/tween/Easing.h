#pragma once
#include <optional>
#include <string_view>

namespace tw {

/// Easing curves, named as content names them ("easeInOutExpo"). Each maps progress t in [0, 1] to an eased
/// progress that is 0 at t = 0 and 1 at t = 1; back and elastic curves overshoot on the way.
enum class Ease {
    linear,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
};

/// Number of curves; Ease values run from 0 to kEaseCount - 1.
inline constexpr int kEaseCount = int(Ease::easeInOutBounce) + 1;

/// The eased progress; t outside [0, 1] is clamped.
float ease(Ease curve, float t);

/// The curve of that name ("easeOutElastic"); letter case is ignored. Nothing for an unknown name.
std::optional<Ease> easeByName(std::string_view name);

/// The curve's name as easeByName reads it.
const char* easeName(Ease curve);

} // namespace tw
