#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr float kSlowShare = 1.04f; // a median above budget x this lowers the scale
constexpr float kFastShare = 0.72f; // a median below budget x this raises it
constexpr float kRaiseStep = 1.06f; // how much one fast window raises the scale
constexpr float kQuantum = 1.0f / 32.0f; // scales are kept on steps of this, so the target is not resized for noise

float quantized(float s) { return std::clamp(std::round(s / kQuantum) * kQuantum, RenderScale::kMin, 1.0f); }

} // namespace

void RenderScale::setFixed(float scale) {
    automatic_ = false;
    value_ = std::clamp(scale, kMin, 1.0f);
    restart();
}

void RenderScale::setAutomatic() {
    automatic_ = true;
    value_ = 1.0f;
    restart();
}

void RenderScale::restart() {
    filled_ = 0;
    settling_ = true;
}

void RenderScale::frame(float frameMs) {
    if (!automatic_)
        return;
    window_[filled_++] = frameMs;
    if (filled_ < kWindow)
        return;
    filled_ = 0;
    if (settling_) {
        settling_ = false;
        return;
    }
    std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
    const float median = window_[kWindow / 2];
    const float budget = 1000.0f / kTargetFps;
    if (median > budget * kSlowShare) {
        // Pixels cost about the square of the scale: aim a little under the budget, at most a third less.
        const float wanted = value_ * std::sqrt(budget * 0.9f / median);
        value_ = quantized(std::max(wanted, value_ * 0.67f));
    } else if (median < budget * kFastShare && value_ < 1.0f) {
        value_ = quantized(std::max(value_ * kRaiseStep, value_ + kQuantum));
    }
}

} // namespace tw
