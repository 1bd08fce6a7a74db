/*
 * Shows the player's health as the width of a bar: start remembers the full width, and lateUpdate
 * scales it by the health share.
 */
#include "controls/HealthGauge.h"

#include <algorithm>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void HealthGauge::start() {
    if (tw::GameObject* bar = HealthBar.get())
        fullScaleX_ = bar->transform().localScale().x;
}

void HealthGauge::lateUpdate() {
    tw::GameObject* bar = HealthBar.get();
    if (!bar) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": HealthGauge has no HealthBar to show");
        warned_ = true;
        return;
    }
    // The floor of 1 keeps the division valid when the total is 0.
    const float full = std::max(Constants::playerTotalHealth, 1.0f);
    glm::vec3 scale = bar->transform().localScale();
    // With full width 2, 30 of 120 health gives 0.5; the clamp stops overfull or negative health
    // from stretching or mirroring the bar.
    scale.x = fullScaleX_ * std::clamp(Constants::playerHealth / full, 0.0f, 1.0f);
    bar->transform().setLocalScale(scale);
}

void HealthGauge::registerType(tw::TypeRegistry& registry) {
    registry.add<HealthGauge>("HealthGauge").field("HealthBar", &HealthGauge::HealthBar);
}
