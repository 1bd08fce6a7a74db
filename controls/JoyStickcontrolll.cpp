/*
 * Lets a press take hold by the tag of the struck object alone, whatever its place in the
 * hierarchy, and registers the fields inherited from the knob.
 */
#include "controls/JoyStickcontrolll.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

bool JoyStickcontrolll::grabs(const tw::Collider& hit) const { return hit.gameObject().compareTag("JoyTouch"); }

void JoyStickcontrolll::registerType(tw::TypeRegistry& registry) {
    using J = JoyStickcontrolll;
    registry.add<J>("JoyStickcontrolll")
        .field("cameraObject", &J::cameraObject)
        .field("radius", &J::radius)
        .field("joystickEnabled", &J::joystickEnabled);
}
