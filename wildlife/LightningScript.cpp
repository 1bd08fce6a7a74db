/*
 * Runs the storm as a repeating beat that sends the thunder message and starts a flicker routine.
 * A flicker is over long before the next beat, so two scheduled ones do not overlap.
 */
#include "wildlife/LightningScript.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void LightningScript::start() {
    invokeRepeating("RepeatingFunction", kFirstBeat, kPeriod);
}

void LightningScript::RepeatingFunction() {
    if (tw::GameObject* thunder = engine().scene().find("Lightning"))
        thunder->sendMessage("Play_Lightning_Sound");
    else
        tw::Log::debug("LightningScript: no \"Lightning\" object, the flash is silent");
    startRoutine(Lightning());
}

void LightningScript::setLight(bool on) {
    // The status is recorded even when no light object is set.
    LightningStatus = on;
    if (tw::GameObject* light = EffectLight.get())
        light->setActive(on);
}

tw::Routine LightningScript::Lightning() {
    tw::Random& random = tw::Random::global();
    bool on = true;
    // The state flips after each hold, so holds 1, 3 and 5 are lit and 2 and 4 dark; the call
    // after the loop ends the fifth.
    for (float bound : kHolds) {
        setLight(on);
        co_await tw::wait(random.range(kShortestHold, bound));
        on = !on;
    }
    setLight(false);
}

void LightningScript::registerType(tw::TypeRegistry& registry) {
    registry.add<LightningScript>("LightningScript")
        .field("EffectLight", &LightningScript::EffectLight)
        .message("RepeatingFunction", &LightningScript::RepeatingFunction)
        .routine("Lightning", &LightningScript::Lightning);
}
