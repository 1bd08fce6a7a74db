/*
 * Turns an object by a fixed step each frame.
 */
#include "controls/WeaponRotation.h"

#include "platform/core/MathUtil.h"

#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

void WeaponRotation::update() {
    const glm::quat turn = tw::eulerToQuat({0.0f, kDegreesPerFrame, 0.0f});
    // Multiplying on the left applies the step in world axes; on the right it would turn about the
    // object's own.
    transform().setRotation(turn * transform().rotation());
}

void WeaponRotation::registerType(tw::TypeRegistry& registry) {
    registry.add<WeaponRotation>("WeaponRotation");
}
