/*
 * Each update adds a fixed turn about the object's own z axis, so the spin rate follows the frame
 * rate.
 */
#include "controls/FireButtonRotationScript1.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void FireButtonRotationScript1::update() {
    transform().rotate(glm::vec3(0.0f, 0.0f, kDegreesPerFrame), tw::Space::Self);
}

void FireButtonRotationScript1::registerType(tw::TypeRegistry& registry) {
    registry.add<FireButtonRotationScript1>("FireButtonRotationScript1");
}
