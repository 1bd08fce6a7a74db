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

    /// The value shown last.
    int shownValue() const { return TimeValue; }

    static void registerType(tw::TypeRegistry& registry);

private:
    int TimeValue = 0;
    bool warnedMissingText_ = false;
};
