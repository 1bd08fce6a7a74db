/*
 * Adds a fixed roll every frame, so the speed follows the frame rate, unless PropsHalt reports a
 * halt.
 */
#include "vehicles/FanRotationScript.h"

#include "core/Constants.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/PropsHalt.h"

void FanRotationScript::update() {
    if (PropsHalt::halted())
        return;
    glm::vec3 e = transform().localEulerAngles();
    // Forward takes a roll of 10 to -40, astern to 60.
    e.z += forward ? -kDegreesPerFrame : kDegreesPerFrame;
    transform().setLocalEulerAngles(e);
}

void FanRotationScript::registerType(tw::TypeRegistry& registry) {
    registry.add<FanRotationScript>("FanRotationScript").field("forward", &FanRotationScript::forward);
}
