/*
 * Advances the object in proportion to frame time, so its speed does not depend on the frame rate:
 * a 0.02 s frame moves it 0.6 units.
 */
#include "screens/MainMenuSubmarineMovement.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void MainMenuSubmarineMovement::update() {
    tw::Transform& t = transform();
    // The step is rotated first because localPosition is in the parent's axes, not the object's
    // own.
    t.setLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0, 0, kSpeed * engine().time().deltaTime()));
}

void MainMenuSubmarineMovement::registerType(tw::TypeRegistry& registry) {
    registry.add<MainMenuSubmarineMovement>("MainMenuSubmarineMovement");
}
