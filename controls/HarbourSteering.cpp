/*
 * Drives the boat from the on-screen stick. start records the leash's centre and finds the stick;
 * each update reads the stick, eases the speed, turns the boat and then moves it along its new
 * heading.
 */
#include "controls/HarbourSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "controls/JoyStickcontrolll.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void HarbourSteering::start() {
    if (tw::GameObject* boat = Boat.get())
        home_ = boat->transform().position();
    tw::GameObject* knob = Stick.get();
    stick_.reset(knob ? knob->getComponent<JoyStickcontrolll>() : nullptr);
    if (!stick_ && !warnedStick_)
        tw::Log::warning("\"" + gameObject().name() + "\": no Stick with a JoyStickcontrolll; the boat is not steered");
    warnedStick_ = true;
}

glm::vec2 HarbourSteering::readStick() {
    JoyStickcontrolll* stick = stick_.get();
    if (!stick || !stick->gameObject().activeInHierarchy())
        return glm::vec2(0.0f);
    const glm::vec3 p = stick->GetPosition();
    // Each axis is limited on its own, so full throttle and full rudder can be held together.
    return glm::clamp(glm::vec2(p.x, p.y), glm::vec2(-1.0f), glm::vec2(1.0f));
}

void HarbourSteering::update() {
    tw::GameObject* boat = Boat.get();
    if (!boat) {
        if (!warnedBoat_)
            tw::Log::warning("\"" + gameObject().name() + "\": no Boat to steer");
        warnedBoat_ = true;
        return;
    }
    // Speed is kept while halted, so the boat resumes with the way it had.
    if (!Constants::startbuttonpressed || Constants::isGamePaused || Constants::isGameOver ||
        Constants::IsLevelCompleted)
        return;
    helm_ = readStick();
    const float dt = engine().time().deltaTime();
    const float wanted = helm_.y * maxSpeed;
    // At acceleration 4 and a 0.02 s frame the speed changes by at most 0.08, so reaching 14 from
    // rest takes 3.5 s.
    speed_ += std::clamp(wanted - speed_, -acceleration * dt, acceleration * dt);
    tw::Transform& t = boat->transform();
    // At 7 of 14 the full rudder gives 12 degrees per second; going astern makes the share
    // negative and reverses the turn. maxSpeed must not be 0, as it divides here.
    const float turn = helm_.x * maxTurnRate * (speed_ / maxSpeed) * dt;
    t.setRotation(tw::eulerToQuat({0.0f, turn, 0.0f}) * t.rotation());
    const glm::vec3 next = t.position() + t.forward() * speed_ * dt;
    auto reach = [this](const glm::vec3& p) { return glm::length(glm::vec2(p.x - home_.x, p.z - home_.z)); };
    // Only a step that leads farther out is refused, so a boat already beyond the leash can
    // return. Height is ignored.
    if (reach(next) > leash && reach(next) > reach(t.position())) {
        speed_ = 0.0f; // at the end of its leash: it may turn and come back, not go on
        return;
    }
    t.setPosition(next);
}

void HarbourSteering::registerType(tw::TypeRegistry& registry) {
    using H = HarbourSteering;
    registry.add<H>("HarbourSteering")
        .field("Boat", &H::Boat)
        .field("Stick", &H::Stick)
        .field("maxSpeed", &H::maxSpeed)
        .field("acceleration", &H::acceleration)
        .field("maxTurnRate", &H::maxTurnRate)
        .field("leash", &H::leash);
}
