/*
 * Turns in local space, so a tilted parent tilts the spin axis too; 60 frames make 90 degrees.
 */
#include "controls/FireButtonRotationScript2.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void FireButtonRotationScript2::update() {
    transform().rotate(glm::vec3(0.0f, 0.0f, kDegreesPerFrame), tw::Space::Self);
}

void FireButtonRotationScript2::registerType(tw::TypeRegistry& registry) {
    registry.add<FireButtonRotationScript2>("FireButtonRotationScript2");
}
