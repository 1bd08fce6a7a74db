/*
 * Turns a throttle slider and the device tilt into flight. Each update() first handles the
 * throttle, which starts the engine once and moves the aircraft, then filters the tilt and steps
 * the angle counters, and last writes the counters to the aircraft. The FlyModeEnable routine
 * links the two halves: until it sets InFlyMode, the tilt is taken as zero and the aircraft's
 * rotation is left alone.
 */
#include "vehicles/FlightScript.h"

#include <algorithm>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

void show(const tw::ObjectRef& o, bool shown) {
    if (tw::GameObject* g = o.get())
        g->setActive(shown);
}

// One degree per frame back toward 0; a whole-numbered angle ends on 0 and stays there.
float towardLevel(float angle) {
    // The tests run one after the other, not as alternatives: -0.6 rises to 0.4 and drops back to
    // -0.6, so a fractional angle rests within a degree of level.
    if (angle < 0.0f)
        angle += 1.0f;
    if (angle > 0.0f)
        angle -= 1.0f;
    return angle;
}

} // namespace

void FlightScript::start() {
    if (tw::GameObject* plane = PlaneObject.get())
        vertical = plane->transform().localEulerAngles().x;
    else
        tw::Log::warning("FlightScript on \"" + gameObject().name() + "\": no PlaneObject, the aircraft cannot fly");
    // Update() takes any value above 0 as the start signal, so the throttle has to begin at 0.
    if (tw::UISlider* s = slider.get())
        s->setValueWithoutNotify(0.0f);
    else
        tw::Log::warning("FlightScript on \"" + gameObject().name() + "\": no throttle slider, the engine never starts");
    show(Fire1, false);
    show(Fire2, false);
    show(SlowFlame1, false);
    show(SlowFlame2, false);
}

tw::Routine FlightScript::FlyModeEnable() {
    // Cleared before the wait, since update() starts this routine whenever it finds the flag set.
    FlyingModeEnable = false;
    co_await tw::wait(kTakeOffSeconds);
    InFlyMode = true;
    show(Fire1, false);
    show(Fire2, false);
}

void FlightScript::update() {
    tw::UISlider* s = slider.get();
    const float throttle = s ? s->value : 0.0f;
    tw::GameObject* plane = PlaneObject.get();

    // PlaneStarted is not cleared again, so closing and reopening the throttle does not repeat the
    // take-off.
    if (throttle > 0.0f && !PlaneStarted) {
        StartPlane = FlyingModeEnable = PlaneStarted = true;
        show(Fire1, true);
        show(Fire2, true);
        show(SlowFlame1, true);
        show(SlowFlame2, true);
    }
    if (StartPlane) {
        if (!Constants::isGamePaused && plane)
            plane->transform().translate(glm::vec3(0.0f, 0.0f, throttle));
        if (FlyingModeEnable)
            startRoutine(FlyModeEnable());
    }

    if (InFlyMode) {
        // At 1/60 s the filter covers a thirtieth of the gap. The clamp makes a frame longer than
        // 0.5 s land on the tilt instead of overshooting it.
        const float t = tw::clamp01(engine().time().deltaTime() / smooth);
        currentAcc += (engine().input().acceleration() - currentAcc) * t;
    } else {
        currentAcc = glm::vec3(0.0f);
    }
    // A tilt of 0.1 gives H = 0.7, which banks without turning; 0.13 gives 0.91 and does both.
    H = std::clamp(currentAcc.x * sensitivityH, -1.0f, 1.0f);
    V = std::clamp(currentAcc.y * sensitivityV, -1.0f, 1.0f);

    if (V > kPitchDeadZone)
        vertical += 1.0f;
    if (V < -kPitchDeadZone)
        vertical -= 1.0f;
    if (V > -kPitchDeadZone && V < kPitchDeadZone)
        vertical = towardLevel(vertical);

    if (H > kBankDeadZone)
        horizontal += 1.0f;
    if (H > kTurnThreshold)
        HorizontalRotation += 1.0f;
    if (H < -kBankDeadZone)
        horizontal -= 1.0f;
    if (H < -kTurnThreshold)
        HorizontalRotation -= 1.0f;
    if (H > -kBankDeadZone && H < kBankDeadZone)
        horizontal = towardLevel(horizontal);

    // Limiting the counters themselves keeps them from running past 30, so an opposite tilt takes
    // effect at once.
    vertical = std::clamp(vertical, -kMaxAngle, kMaxAngle);
    horizontal = std::clamp(horizontal, -kMaxAngle, kMaxAngle);

    // The pitch read back after the first write is the same rotation as `vertical`, so one write does.
    if (InFlyMode && plane)
        plane->transform().setLocalEulerAngles(glm::vec3(vertical, HorizontalRotation, -horizontal));
}

void FlightScript::registerType(tw::TypeRegistry& registry) {
    using F = FlightScript;
    registry.add<F>("FlightScript")
        .field("PlaneObject", &F::PlaneObject)
        .field("Fire1", &F::Fire1)
        .field("Fire2", &F::Fire2)
        .field("SlowFlame1", &F::SlowFlame1)
        .field("SlowFlame2", &F::SlowFlame2)
        .field("slider", &F::slider)
        .field("H", &F::H)
        .field("V", &F::V)
        .field("vertical", &F::vertical)
        .field("horizontal", &F::horizontal)
        .field("HorizontalRotation", &F::HorizontalRotation)
        .routine("FlyModeEnable", &F::FlyModeEnable);
}
