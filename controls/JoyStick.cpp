/*
 * Decides which collider lets a press take hold of the knob, and pins one local axis after the
 * base class has placed it by pointer or key.
 */
#include "controls/JoyStick.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

bool JoyStick::grabs(const tw::Collider& hit) const {
    const tw::Transform& t = hit.gameObject().transform();
    return &t == &transform() || t.isChildOf(transform());
}

void JoyStick::afterDrag() {
    if (isVertical == isHorizontal)
        return;
    // The lock writes 0 in the parent's frame, so it agrees with the rest position only where the
    // rest has 0 on that axis.
    glm::vec3 local = transform().localPosition();
    if (isVertical)
        local.x = 0.0f;
    else
        local.y = 0.0f;
    transform().setLocalPosition(local);
}

void JoyStick::registerType(tw::TypeRegistry& registry) {
    registry.add<JoyStick>("JoyStick")
        .field("cameraObject", &JoyStick::cameraObject)
        .field("radius", &JoyStick::radius)
        .field("joystickEnabled", &JoyStick::joystickEnabled)
        .field("isVertical", &JoyStick::isVertical)
        .field("isHorizontal", &JoyStick::isHorizontal);
}
