/*
 * Drives a character from an on-screen stick and, in the same update, brings slow motion back to
 * normal speed. The stick and the controller are looked up once in start; if either is missing,
 * update warns once and does nothing more, including the easing.
 */
#include "enemies/Gorrila.h"

#include <algorithm>
#include <cmath>

#include "controls/JoyStickcontrolll.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void Gorrila::start() {
    tw::GameObject* stick = moveJoystickObject.get();
    joystick_.reset(stick ? stick->getComponent<JoyStickcontrolll>() : nullptr);
    character_.reset(gameObject().getComponent<tw::CharacterController>());
}

void Gorrila::update() {
    JoyStickcontrolll* stick = joystick_.get();
    tw::CharacterController* cc = character_.get();
    if (!stick || !cc) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": Gorrila needs a JoyStickcontrolll on moveJoystickObject " +
                             "and a character controller of its own; it stands still");
        warned_ = true;
        return;
    }
    const glm::vec3 j = stick->GetPosition();
    // The larger deflection sets the pace and the sign of y the direction: at speed 5, a stick at
    // (0.5, -0.8) gives 4 units, applied backwards. Pushing purely sideways therefore walks
    // forward while turning.
    finalSpeed = std::max(std::abs(j.x), std::abs(j.y)) * speed;
    tw::Clock& clock = engine().time();
    const bool halted = Constants::isGamePaused || Constants::isGameOver || Constants::IsLevelCompleted;
    // A scale of 0 is excluded so that a frozen game is never thawed here. From 0.5 the scale
    // reaches 0.98 after 16 frames, and the cap makes the 17th land on exactly 1.
    if (clock.timeScale() > 0.0f && clock.timeScale() < 1.0f && !halted)
        clock.setTimeScale(std::min(1.0f, clock.timeScale() + kSlowMotionEase));
    cc->move(transform().forward() * (j.y < 0.0f ? -finalSpeed : finalSpeed));
    transform().rotate(glm::vec3(0, 1, 0), j.x, tw::Space::Self);
    moveDirection.y -= 13.0f * clock.deltaTime();
}

void Gorrila::registerType(tw::TypeRegistry& registry) {
    registry.add<Gorrila>("Gorrila")
        .field("moveJoystickObject", &Gorrila::moveJoystickObject)
        .field("speed", &Gorrila::speed);
}
