/*
 * Turns linear progress t into eased progress and translates between curves and their names. ease
 * pins everything at or outside the ends to exactly 0 or 1, then evaluates one formula per curve;
 * in between, the back and elastic curves leave the 0 to 1 range. In-out curves are built from two
 * halves that meet at 0.5. The name functions share one table indexed by the enum's value.
 */
#include "platform/tween/Easing.h"

#include <cctype>
#include <cmath>

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot when squeezed into half the time
// Radians per unit of 10t: one swing takes 3 units, or 0.3 of the run. The in-out version below
// takes 4.5 units of 20t, or 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Must follow the order of the Ease enum, since the index is cast to and from it. A missing name
// would leave a null pointer that easeByName reads.
constexpr const char* kNames[kEaseCount] = {
    "linear",           "easeInSine",   "easeOutSine",   "easeInOutSine",   "easeInQuad",    "easeOutQuad",
    "easeInOutQuad",    "easeInCubic",  "easeOutCubic",  "easeInOutCubic",  "easeInExpo",    "easeOutExpo",
    "easeInOutExpo",    "easeInBack",   "easeOutBack",   "easeInOutBack",   "easeInElastic", "easeOutElastic",
    "easeInOutElastic", "easeInBounce", "easeOutBounce", "easeInOutBounce",
};

/// A ball dropped on the floor: four arcs of falling height, the first reaching 1 at t = 1 / 2.75.
float bounceOut(float t) {
    constexpr float k = 7.5625f; // 2.75 squared: the first arc is k t^2
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d) {
        // Shifts t to the middle of this arc, where the curve dips to 0.75. At t = 0.5 the offset
        // is about -0.045, giving 0.765625. Each arc meets the next at 1.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

} // namespace

float ease(Ease curve, float t) {
    if (!(t > 0.0f)) // also catches NaN
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (curve) {
    case Ease::linear:
        return t;

    case Ease::easeInSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::easeOutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::easeInOutSine:
        return 0.5f * (1.0f - std::cos(kPi * t));

    case Ease::easeInQuad:
        return t * t;
    case Ease::easeOutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::easeInOutQuad: {
        if (t < 0.5f)
            return 2.0f * t * t;
        // u falls from 1 at the middle to 0 at the end: t = 0.75 gives u = 0.5 and a result of
        // 0.875.
        float u = 2.0f - 2.0f * t;
        return 1.0f - u * u * 0.5f;
    }

    case Ease::easeInCubic:
        return t * t * t;
    case Ease::easeOutCubic: {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::easeInOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        float u = 2.0f - 2.0f * t;
        return 1.0f - u * u * u * 0.5f;
    }

    // The exponential curves reach 0 and 1 only in the limit; the ends are pinned above.
    case Ease::easeInExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::easeOutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::easeInOutExpo:
        if (t < 0.5f)
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);

    case Ease::easeInBack:
        // Negative until t is about 0.63; t = 0.5 gives about -0.088.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::easeOutBack: {
        float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::easeInOutBack: {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        }
        // u runs from -1 to 0 here, and at -1 the formula gives 0.5, where the first half ends.
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }

    case Ease::easeInElastic:
        // The 10.75 shift puts the sine at -1 when t = 1, so the curve arrives at 1 without a
        // jump.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::easeOutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::easeInOutElastic: {
        // At t = 0.5 the sine is -1, so both halves below give 0.5.
        float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
        if (t < 0.5f)
            return -0.5f * std::exp2(20.0f * t - 10.0f) * s;
        return 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
    }

    case Ease::easeInBounce:
        // The drop played backwards and upside down, so the small bounces come first.
        return 1.0f - bounceOut(1.0f - t);
    case Ease::easeOutBounce:
        return bounceOut(t);
    case Ease::easeInOutBounce:
        if (t < 0.5f)
            return 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t));
        return 0.5f * (1.0f + bounceOut(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enum, which runs as linear, matching easeName.
    return t;
}

std::optional<Ease> easeByName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        std::string_view candidate = kNames[i];
        // Equal lengths keep candidate[k] in range below and rule out prefix matches.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        // Case is ignored, so "EASEINQUAD" finds easeInQuad. The unsigned char casts are needed
        // because tolower is undefined for negative values.
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(candidate[k]));
        if (same)
            return Ease(i);
    }
    return std::nullopt;
}

const char* easeName(Ease curve) {
    int i = int(curve);
    return i >= 0 && i < kEaseCount ? kNames[i] : "linear";
}

} // namespace tw
