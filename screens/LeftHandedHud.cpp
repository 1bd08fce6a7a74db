/*
 * Compares the stored setting with the side last applied on each late update, and moves the
 * controls only when the two differ.
 */
#include "screens/LeftHandedHud.h"

#include "core/GameSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void LeftHandedHud::lateUpdate() {
    const bool want = GameSettings::storedLeftHandedHud(engine().prefs());
    if (want == mirrored_)
        return;
    mirrored_ = want;
    // Negating x undoes itself, so one loop serves both directions: 3.5 becomes -3.5, then 3.5
    // again.
    for (const tw::ObjectRef& c : Controls)
        if (tw::GameObject* o = c.get()) {
            glm::vec3 p = o->transform().localPosition();
            p.x = -p.x;
            o->transform().setLocalPosition(p);
        }
}

void LeftHandedHud::registerType(tw::TypeRegistry& registry) {
    registry.add<LeftHandedHud>("LeftHandedHud")
        .field("Controls", &LeftHandedHud::Controls)
        .property("mirrored", &LeftHandedHud::mirrored, &LeftHandedHud::setMirroredIgnored);
}
