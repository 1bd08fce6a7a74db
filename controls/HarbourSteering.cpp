#include "controls/HarbourSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void HarbourSteering::start() {
    if (tw::GameObject* boat = Boat.get())
        home_ = boat->transform().position();
}

glm::vec2 HarbourSteering::readPad() {
    tw::GameObject* pad = Pad.get();
    tw::Camera* hud = HUDCamera.get();
    if (!pad || !hud || !pad->activeInHierarchy())
        return glm::vec2(0.0f);
    const glm::vec3 centre = pad->transform().position();
    const glm::vec2 middle(hud->worldToScreenPoint(centre));
    const glm::vec2 rim(hud->worldToScreenPoint(centre + glm::vec3(padRadius, 0.0f, 0.0f)));
    const float radius = glm::length(rim - middle);
    glm::vec2 helm(0.0f);
    for (const tw::Touch& touch : engine().input().touches()) {
        if (touch.phase == tw::TouchPhase::Ended || touch.phase == tw::TouchPhase::Cancelled || radius <= 0.0f)
            continue;
        const glm::vec2 offset = (touch.position - middle) / radius;
        if (glm::length(offset) > 1.25f)
            continue; // a finger elsewhere on the screen
        helm = glm::clamp(offset, glm::vec2(-1.0f), glm::vec2(1.0f));
        break;
    }
    if (tw::Transform* knob = pad->transform().find("Knob"))
        knob->setLocalPosition(glm::vec3(helm * padRadius, -0.05f));
    return helm;
}

void HarbourSteering::update() {
    tw::GameObject* boat = Boat.get();
    if (!boat) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": no Boat to steer");
        warned_ = true;
        return;
    }
    if (!Constants::startbuttonpressed || Constants::isGamePaused || Constants::isGameOver ||
        Constants::IsLevelCompleted)
        return;
    helm_ = readPad();
    const float dt = engine().time().deltaTime();
    const float wanted = helm_.y * maxSpeed;
    speed_ += std::clamp(wanted - speed_, -acceleration * dt, acceleration * dt);
    tw::Transform& t = boat->transform();
    const float turn = helm_.x * maxTurnRate * (speed_ / maxSpeed) * dt;
    t.setRotation(tw::eulerToQuat({0.0f, turn, 0.0f}) * t.rotation());
    const glm::vec3 next = t.position() + t.forward() * speed_ * dt;
    auto reach = [this](const glm::vec3& p) { return glm::length(glm::vec2(p.x - home_.x, p.z - home_.z)); };
    if (reach(next) > leash && reach(next) > reach(t.position())) {
        speed_ = 0.0f; // at the end of its leash: it may turn and come back, not go on
        return;
    }
    t.setPosition(next);
}

void HarbourSteering::registerType(tw::TypeRegistry& registry) {
    using H = HarbourSteering;
    registry.add<H>("HarbourSteering")
        .field("HUDCamera", &H::HUDCamera)
        .field("Boat", &H::Boat)
        .field("Pad", &H::Pad)
        .field("padRadius", &H::padRadius)
        .field("maxSpeed", &H::maxSpeed)
        .field("acceleration", &H::acceleration)
        .field("maxTurnRate", &H::maxTurnRate)
        .field("leash", &H::leash);
}
