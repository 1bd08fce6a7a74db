#pragma once
// The mission countdown: counts Constants::TimeForWave down in scaled game time, except while
// Constants::isGameSlow is set (objective layer, pause, slow motion), and shows the whole seconds left.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class TimerTextScript : public tw::Behaviour {
public:
    /// The text showing the seconds left (whole seconds, despite the name).
    tw::ObjectRef TimerMinutesText;
    /// One-frame hold: when set, the next frame only clears it.
    bool RestartTimer = false;

    void update() override;

    /// Whole seconds left at the last update, truncated toward zero; the text shows it, but never below 0.
    int secondsLeft() const { return TimeValue; }

    static void registerType(tw::TypeRegistry& registry);

private:
    int TimeValue = 0;
    bool warnedMissingText_ = false;
};
