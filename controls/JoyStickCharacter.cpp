/*
 * Turns a stick's deflection into walking, turning and falling for the character controller on the
 * same object. Both references are looked up once at the start; without either, update() returns
 * before it moves anything, falling included.
 */
#include "controls/JoyStickCharacter.h"

#include <algorithm>
#include <cmath>

#include "controls/JoyStick.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void JoyStickCharacter::start() {
    tw::GameObject* stick = moveJoystickObject.get();
    joystick_.reset(stick ? stick->getComponent<JoyStick>() : nullptr);
    character.reset(gameObject().getComponent<tw::CharacterController>());
}

void JoyStickCharacter::update() {
    JoyStick* stick = joystick_.get();
    tw::CharacterController* cc = character.get();
    if (!stick || !cc) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": JoyStickCharacter needs a JoyStick on moveJoystickObject " +
                             "and a character controller of its own; it stands still");
        warned_ = true;
        return;
    }
    glm::vec3 j = stick->GetPosition();
    // The larger axis counts without its sign, which the test on j.y puts back: j = (0.3, -1.2) at
    // speed 5 gives 6, walked backwards.
    finalSpeed = std::max(std::abs(j.x), std::abs(j.y)) * speed;
    glm::vec3 velocity = transform().forward() * finalSpeed;
    if (j.y < 0.0f)
        velocity = -velocity;
    cc->simpleMove(velocity);
    cc->simpleMove(velocity);
    // The turn comes after the walk, so this frame moves along the old heading and the new one
    // counts from the next.
    transform().rotate(glm::vec3(0, 1, 0), j.x, tw::Space::Self);
    float dt = engine().time().deltaTime();
    moveDirection.y += dt * -kFall;
    cc->move(moveDirection * dt);
}

void JoyStickCharacter::registerType(tw::TypeRegistry& registry) {
    registry.add<JoyStickCharacter>("JoyStickCharacter")
        .field("moveJoystickObject", &JoyStickCharacter::moveJoystickObject)
        .field("speed", &JoyStickCharacter::speed);
}
