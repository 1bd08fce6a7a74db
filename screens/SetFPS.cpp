/*
 * Sets the 60 frame target only when the stored rate is negative; a stored 0, meaning unlimited,
 * stands.
 */
#include "screens/SetFPS.h"

#include "core/GameSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void SetFPS::awake() {
    if (GameSettings::read(engine().prefs()).frameRate < 0)
        engine().screen().targetFrameRate = kFrameRate;
}

void SetFPS::registerType(tw::TypeRegistry& registry) {
    registry.add<SetFPS>("SetFPS");
}
