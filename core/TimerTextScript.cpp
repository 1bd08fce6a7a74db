#include "core/TimerTextScript.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "core/HudText.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void TimerTextScript::update() {
    if (RestartTimer) {
        RestartTimer = false;
        return;
    }
    if (!Constants::isGameSlow)
        Constants::TimeForWave -= engine().time().deltaTime();
    // Truncated toward zero: 299 while 299.6 s are left, 0 from just under 1 s to just above -1 s.
    TimeValue = int(Constants::TimeForWave);
    // The countdown runs on for the second between the loss and its layer; the player never sees it below 0.
    if (!HudText::write(TimerMinutesText, std::to_string(std::max(TimeValue, 0))) && !warnedMissingText_) {
        warnedMissingText_ = true;
        tw::Log::debug("TimerTextScript: TimerMinutesText has no text mesh; the countdown is not shown");
    }
}

void TimerTextScript::registerType(tw::TypeRegistry& registry) {
    registry.add<TimerTextScript>("TimerTextScript")
        .field("TimerMinutesText", &TimerTextScript::TimerMinutesText)
        .field("RestartTimer", &TimerTextScript::RestartTimer);
}
