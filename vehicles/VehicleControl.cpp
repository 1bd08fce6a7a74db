/*
 * Drives a wheeled vessel from slider, touch and keyboard input. start() builds a wheel collider
 * for each assigned wheel object; fixedUpdate() then reads the input, picks the gear, passes over
 * the wheels for slip, grip, boost and visuals, and ends with torque, steering and engine sound.
 * The stages share member state such as accel, slip, wantedRPM and curTorque, so their order
 * matters: the wheel pass sets the curTorque that applyTorque() uses and gathers the wheel speeds
 * behind motorRPM. Collisions join in by raising slip2 on the other vehicle, which weakens its
 * grip in its own steps.
 */
#include "vehicles/VehicleControl.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/RayCastBoat.h"

namespace {

// Lands exactly on the target once it is within maxDelta, which the comparisons with 0 for slip2,
// powerShift, light intensity and nitro volume rely on. From 0.5 toward 0 with maxDelta 0.1 it
// gives 0.4.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

constexpr float kSteerKeyStep = 0.07f;     // steering input change per physics step from the keyboard
constexpr float kMaxEngineRPM = 5500.0f;   // above this the engine speed reads 5200
constexpr float kLightIntensity = 8.0f;
// Intensity change per physics step: a light goes from dark to full in 8 / 0.5 = 16 steps.
constexpr float kLightStep = 0.5f;

} // namespace

// This and the describe() functions below list the fields of the nested setting records;
// registerType() names just the outer members, such as carSetting.
void ConnectWheel::describe(tw::RecordFields<ConnectWheel>& f) {
    f.field("frontWheelDrive", &ConnectWheel::frontWheelDrive)
        .field("frontRight", &ConnectWheel::frontRight)
        .field("frontLeft", &ConnectWheel::frontLeft)
        .field("backWheelDrive", &ConnectWheel::backWheelDrive)
        .field("backRight", &ConnectWheel::backRight)
        .field("backLeft", &ConnectWheel::backLeft);
}
void WheelSetting::describe(tw::RecordFields<WheelSetting>& f) {
    f.field("AutomaticRadius", &WheelSetting::AutomaticRadius)
        .field("Radius", &WheelSetting::Radius)
        .field("Weight", &WheelSetting::Weight)
        .field("Distance", &WheelSetting::Distance);
}
void CarWheels::describe(tw::RecordFields<CarWheels>& f) {
    f.field("wheels", &CarWheels::wheels).field("setting", &CarWheels::setting);
}
void CarLights::describe(tw::RecordFields<CarLights>& f) {
    f.field("brakeLights", &CarLights::brakeLights).field("reverseLights", &CarLights::reverseLights);
}
void CarSounds::describe(tw::RecordFields<CarSounds>& f) {
    f.field("nitro", &CarSounds::nitro).field("switchGear", &CarSounds::switchGear);
}
void CarParticles::describe(tw::RecordFields<CarParticles>& f) {
    f.field("brakeParticlePerfab", &CarParticles::brakeParticlePerfab)
        .field("shiftParticle1", &CarParticles::shiftParticle1)
        .field("shiftParticle2", &CarParticles::shiftParticle2);
}
void HitGround::describe(tw::RecordFields<HitGround>& f) {
    f.field("grounded", &HitGround::grounded)
        .field("tag", &HitGround::tag)
        .field("brakeSound", &HitGround::brakeSound)
        .field("groundSound", &HitGround::groundSound)
        .field("brakeColor", &HitGround::brakeColor);
}
void CarSetting::describe(tw::RecordFields<CarSetting>& f) {
    f.field("showNormalGizmos", &CarSetting::showNormalGizmos)
        .field("carSteer", &CarSetting::carSteer)
        .field("hitGround", &CarSetting::hitGround)
        .field("springs", &CarSetting::springs)
        .field("dampers", &CarSetting::dampers)
        .field("carPower", &CarSetting::carPower)
        .field("shiftPower", &CarSetting::shiftPower)
        .field("brakePower", &CarSetting::brakePower)
        .field("shiftCentre", &CarSetting::shiftCentre)
        .field("maxSteerAngle", &CarSetting::maxSteerAngle)
        .field("shiftDownRPM", &CarSetting::shiftDownRPM)
        .field("shiftUpRPM", &CarSetting::shiftUpRPM)
        .field("idleRPM", &CarSetting::idleRPM)
        .field("stiffness", &CarSetting::stiffness)
        .field("automatic", &CarSetting::automatic)
        .field("gears", &CarSetting::gears);
}

// ---- set-up ----------------------------------------------------------------------------------------------

WheelComponent VehicleControl::SetWheelComponent(tw::GameObject& wheel, float maxSteer, bool drive, float pos_y) {
    tw::Scene& scene = engine().scene();
    tw::GameObject* holder = scene.createObject(wheel.name() + "WheelCollider", &transform());
    holder->transform().setPosition(wheel.transform().position());
    // The collider takes the vessel's rotation, not the wheel's, so its axes stay lined up with
    // the hull whatever way the wheel object is turned.
    holder->transform().setRotation(transform().rotation());
    auto* collider = holder->addComponent<tw::WheelCollider>();
    // A wheel object of unit size (a primitive mesh) is as big as its scale: the radius is half its height.
    collider->radius = std::max(0.05f, wheel.transform().lossyScale().y * 0.5f);
    WheelComponent w;
    w.wheel.reset(&wheel);
    w.collider.reset(collider);
    w.maxSteer = maxSteer;
    w.drive = drive;
    // The height limit for wheelVisual(), which does not lift the wheel above it; startPos below
    // is the rest position it hangs from when off the ground.
    w.pos_y = pos_y;
    w.startPos = wheel.transform().localPosition();
    return w;
}

void VehicleControl::start() {
    const ConnectWheel& c = carWheels.wheels;
    // Makes a repeated start() rebuild the list instead of adding to it.
    wheels.clear();
    // With all four wheels assigned, this order puts the back wheels at indices 2 and 3, which
    // wheelPass() and spray() test as index >= 2. Back mounts have a maxSteer of 0, so they stay
    // straight.
    struct Mount {
        const tw::ObjectRef* wheel;
        float maxSteer;
        bool drive;
    } mounts[kWheels] = {{&c.frontRight, carSetting.maxSteerAngle, c.frontWheelDrive},
                         {&c.frontLeft, carSetting.maxSteerAngle, c.frontWheelDrive},
                         {&c.backRight, 0.0f, c.backWheelDrive},
                         {&c.backLeft, 0.0f, c.backWheelDrive}};
    for (const Mount& m : mounts) {
        tw::GameObject* wheel = m.wheel->get();
        if (!wheel) {
            tw::Log::warning("\"" + gameObject().name() + "\": VehicleControl is missing a wheel object; it has " +
                             std::to_string(wheels.size()) + " wheels");
            continue;
        }
        wheels.push_back(SetWheelComponent(*wheel, m.maxSteer, m.drive, wheel->transform().localPosition().y));
    }
    const WheelSetting& s = carWheels.setting;
    for (WheelComponent& w : wheels) {
        tw::WheelCollider* col = w.collider.get();
        // SetWheelComponent() has already taken a radius from the wheel's scale; the configured
        // Radius replaces it only when AutomaticRadius is off.
        col->suspensionDistance = s.Distance;
        col->suspensionSpring.spring = carSetting.springs;
        col->suspensionSpring.damper = carSetting.dampers;
        if (!s.AutomaticRadius)
            col->radius = s.Radius;
        col->mass = s.Weight;
        // Starting values: wheelPass() writes the forward curve and both stiffnesses again on each
        // step, so lasting changes to those belong there. The sideways asymptotes are set just
        // here.
        col->forwardFriction.asymptoteValue = 5000.0f;
        col->forwardFriction.extremumSlip = 2.0f;
        col->forwardFriction.asymptoteSlip = 20.0f;
        col->forwardFriction.stiffness = carSetting.stiffness;
        col->sidewaysFriction.asymptoteValue = 7500.0f;
        col->sidewaysFriction.asymptoteSlip = 2.0f;
        col->sidewaysFriction.stiffness = carSetting.stiffness;
    }
    // Optional: without a source engineSound() returns at once and the vessel drives silently.
    audioSource.reset(gameObject().getComponent<tw::AudioSource>());
    if (!audioSource)
        tw::Log::debug("No audio please add one");
}

// ---- the drive step --------------------------------------------------------------------------------------

void VehicleControl::fixedUpdate() {
    // The whole step depends on the body: without one there is no input, gear change or wheel
    // animation either.
    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    if (!body)
        return;
    // 1. Speed and slip: a sudden stop loosens the grip.
    speed = glm::length(body->velocity()) * 0.1f;
    // lastSpeed still holds the previous step's value here, so it must be updated after this test.
    // speed is a tenth of the body's velocity, so the drop has to exceed 100 velocity units in one
    // step. Falling from 30 to 15 sets slip to 30 / 15 = 2.
    if (speed < lastSpeed - 10.0f && slip < 10.0f)
        slip = lastSpeed / 15.0f;
    // Wears off the grip loss left by a collision: a slip2 of 5 is gone after about 50 steps.
    if (slip2 != 0.0f)
        slip2 = moveTowards(slip2, 0.0f, 0.1f);
    lastSpeed = speed;

    // 2, 3.
    body->setCenterOfMass(carSetting.shiftCentre);
    // Rebuilt from input on each step, so an inactive vessel, or one without driven wheels, coasts
    // with accel at 0.
    accel = 0.0f;
    brake = false;
    shift = false;

    const ConnectWheel& c = carWheels.wheels;
    const bool drives = c.frontWheelDrive || c.backWheelDrive;
    if (active && drives)
        readInput();
    if (!carSetting.automatic) {
        const tw::Input& in = engine().input();
        if (in.keyDown("page up"))
            ShiftUp();
        if (in.keyDown("page down"))
            ShiftDown();
    }
    if (!drives)
        accel = 0.0f;

    // Turns the steering wheel object against the input about z: a steer of 0.5 gives -45 degrees,
    // full steer -90.
    if (tw::GameObject* wheelObject = carSetting.carSteer.get())
        wheelObject->transform().setLocalEulerAngles(glm::vec3(12.879159927368164f, 0.0f, steer * -90.0f));

    // Must come before lean(), which divides by the current gear and treats gear 0 as reverse.
    if (carSetting.automatic)
        automaticGearbox();
    lean();

    // Read after lean() has turned the sign of accel for reverse driving, so backing up under
    // power does not count as braking. Near standstill, below speed 1, the lights are on
    // regardless.
    lights(carLights.brakeLights, brake || accel < 0.0f || speed < 1.0f);
    lights(carLights.reverseLights, speed > 2.0f && currentGear == 0);

    // Eases toward 5500 times accel, covering a tenth of the gap per step: at full throttle from 0
    // it reads 550, then 1045. applyTorque() uses it as the wheel speed up to which the motor
    // pushes.
    wantedRPM = kMaxEngineRPM * accel * 0.1f + wantedRPM * 0.9f;

    float rpmSum = 0.0f;
    int driven = 0;
    // Each driven wheel adds its speed to rpmSum and counts itself in driven, which give the
    // average below.
    for (size_t i = 0; i < wheels.size(); ++i)
        wheelPass(wheels[i], i, rpmSum, driven);

    // 14. Engine speed.
    const float average = driven > 1 ? rpmSum / float(driven) : rpmSum;
    const std::vector<float>& gears = carSetting.gears;
    // A gear outside the table gives ratio 0, which lets motorRPM run down toward 0 instead of
    // reading past the end.
    const float ratio = currentGear >= 0 && currentGear < int(gears.size()) ? gears[size_t(currentGear)] : 0.0f;
    // Smooths the engine speed with a 5 percent share of the new value: an average of 300 at ratio
    // 10 aims at 3000, so 1000 becomes 950 + 150 = 1100. The absolute value keeps it positive in
    // reverse.
    motorRPM = 0.95f * motorRPM + 0.05f * std::abs(average * ratio);
    if (motorRPM > kMaxEngineRPM)
        motorRPM = 5200.0f;

    applyTorque();
    engineSound();
}

void VehicleControl::readInput() {
    const tw::Input& in = engine().input();
    // Full steer from centre takes 15 steps (14 reach 0.98, the next lands on 1). On touch
    // platforms the target is 0, so this line brings the steering back to centre.
    steer = moveTowards(steer, in.touchPlatform() ? 0.0f : in.axis("Horizontal"), kSteerKeyStep);
    shift = !in.touchPlatform() && (in.key("left shift") || in.key("right shift"));
    touchCount = int(in.touches().size());
    RayCastBoat* island = RaycastBoat.get();
    tw::UISlider* throttle = slider.get();
    // While reverse is flagged the slider is ignored and accel keeps the 0 from the start of the
    // step, unless a touch below sets it to -1.
    if (!(island && island->ReverseButtonPressed) && throttle)
        accel = throttle->value;
    tw::Camera* hud = hudcamera.get();
    if (!hud)
        return;
    for (const tw::Touch& t : in.touches()) {
        std::optional<tw::RaycastHit> hit = tw::Physics::raycast(hud->screenPointToRay(t.position));
        if (!hit)
            continue;
        // Reverse needs a finger resting on the button. Because accel is rebuilt on each step, the
        // -1 has to be set again for as long as the touch is held. The throttle goes to its
        // minimum, so that no forward drive waits when the flag clears.
        if (t.phase == tw::TouchPhase::Stationary) {
            if (hit->gameObject().compareTag("ReverseButton")) {
                if (throttle)
                    throttle->setValue(throttle->minValue);
                if (island)
                    island->ReverseButtonPressed = true;
                accel = -1.0f;
            }
        } else if (island) {
            // A touch in another phase that hits something ends reverse, and the next step takes
            // the slider's value again.
            island->ReverseButtonPressed = false;
        }
    }
}

void VehicleControl::automaticGearbox() {
    // Gear 0 is reverse and gear 1 the lowest forward gear. The first two cases change direction
    // only below speed 5; the later ones follow the engine speed. At most one case runs per step,
    // and ShiftUp() and ShiftDown() may still refuse because of their delay.
    if (currentGear == 1 && accel < 0.0f && speed < 5.0f)
        ShiftDown();
    else if (currentGear == 0 && accel > 0.0f && speed < 5.0f)
        ShiftUp();
    else if (motorRPM > carSetting.shiftUpRPM && accel > 0.0f && !brake)
        ShiftUp();
    else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2)
        ShiftDown();
}

void VehicleControl::lean() {
    if (currentGear != 0) {
        // Throttle lowers the centre of mass, less so in higher gears: accel 1 gives -0.5 in gear
        // 1 and -0.125 in gear 4. The test above keeps the divisor from being 0.
        carSetting.shiftCentre.y = (accel / float(currentGear)) * -0.5f;
    } else {
        carSetting.shiftCentre.y = accel / -3.0f;
        // With a negative reverse ratio, say -10, this holds below speed 100 and turns accel from
        // -1 to 1. wheelPass() then sees drive instead of braking, and the negative ratio makes
        // the torque in applyTorque() push backwards. Above the limit accel stays negative and the
        // vessel brakes.
        if (!carSetting.gears.empty() && speed < carSetting.gears[0] * -10.0f)
            accel = -accel;
    }
    // Moves the centre of mass sideways against the steering, growing with speed: steer 1 at speed
    // 5 gives -0.05. The limit of 0.1 is reached when steer times speed is 10.
    carSetting.shiftCentre.x = -std::clamp(steer * speed / 100.0f, -0.1f, 0.1f);
}

void VehicleControl::lights(const std::vector<tw::Ref<tw::Light>>& set, bool on) const {
    for (const tw::Ref<tw::Light>& ref : set) {
        tw::Light* light = ref.get();
        if (!light)
            continue;
        light->intensity = moveTowards(light->intensity, on ? kLightIntensity : 0.0f, kLightStep);
        // The light is disabled only at exactly 0, after it has faded out.
        light->setEnabled(light->intensity != 0.0f);
    }
}

void VehicleControl::wheelPass(WheelComponent& w, size_t index, float& rpmSum, int& driven) {
    tw::WheelCollider* col = w.collider.get();
    if (!col)
        return;
    // This pass runs once per wheel, but slip, wantedRPM, w_rotate and the boost state belong to
    // the whole vessel. With four wheels their changes therefore apply four times a step, and a
    // wheel sees what the one before it left.
    const float dt = engine().time().deltaTime();
    const bool back = index >= 2;
    if (w.drive) {
        if (!brake || currentGear > 1) {
            rpmSum += col->rpm();
        } else {
            rpmSum += accel * carSetting.idleRPM;
            if (rpmSum > 1.0f) {
                const float r = std::fmod(float(engine().time().time()) * accel * 10.0f, 2.0f);
                carSetting.shiftCentre.y = (1.0f - std::abs(std::clamp(r, 0.0f, 2.0f) - 1.0f)) - 0.5f;
            } else {
                carSetting.shiftCentre.y = 0.0f;
            }
        }
        ++driven;
    }

    const bool frontBrakeSkip = !back && brake && accel >= 0.0f;
    // An accel that is still negative after lean() means braking. Above speed 1 slip creeps toward
    // 5, otherwise it fades toward 0. Clearing wantedRPM makes applyTorque() cut the motor on
    // wheels that still turn.
    if ((accel < 0.0f || brake) && !frontBrakeSkip) {
        if (back && brake && accel > 0.0f)
            slip += clamp01(accel * 0.02f) * (10.0f - slip);
        else
            slip += speed > 1.0f ? (5.0f - slip) * 0.002f : (0.0f - slip) * 0.02f;
        wantedRPM = 0.0f;
        col->brakeTorque = carSetting.brakePower;
        // Puts the drawn wheel back to the angle last stored by a rolling wheel, so that it looks
        // locked.
        w.rotation = w_rotate;
    } else if (accel >= 0.0f && !brake) {
        // A light drag at low speed or with no throttle. applyTorque() runs later and clears it on
        // driven wheels that are being powered.
        col->brakeTorque = speed < 10.0f || accel == 0.0f ? 200.0f : 0.0f;
        // Slip settles near 1 plus the steering amount at speed, near 1.5 when slow and at 0 when
        // standing. At speed 30 with steer 0.5 and a step of 0.02 s, a slip of 1 grows by 0.5 *
        // 0.004 = 0.002. The clamp keeps a long step from overshooting the target.
        if (speed > 20.0f)
            slip += (std::abs(steer) + 1.0f - slip) * clamp01(dt / 5.0f);
        else if (speed > 0.0f)
            slip += (1.5f - slip) * clamp01(dt);
        else
            slip += (0.0f - slip) * clamp01(dt);
        w_rotate = w.rotation;
    }

    col->forwardFriction.asymptoteValue = 5000.0f;
    col->forwardFriction.extremumSlip = 2.0f;
    col->forwardFriction.asymptoteSlip = 20.0f;
    // More slip means less grip: slip 1.5 with slip2 5 after a collision divides the stiffness by
    // 6.5. With no slip the plain stiffness is used, which avoids dividing by 0.
    const float grip = slip + slip2 > 0.0f ? carSetting.stiffness / (slip + slip2) : carSetting.stiffness;
    col->forwardFriction.stiffness = grip;
    col->sidewaysFriction.stiffness = grip;

    boost();
    wheelVisual(w);
    spray(w, index);
}

void VehicleControl::boost() {
    const float dt = engine().time().deltaTime();
    tw::AudioSource* nitro = carSounds.nitro.get();
    auto emit = [&](float target) {
        for (tw::ParticleSystem* p : {carParticles.shiftParticle1.get(), carParticles.shiftParticle2.get()})
            if (p)
                p->emissionRate = moveTowards(p->emissionRate, target, dt * 100.0f);
    };
    // powerShift is the boost reserve, from 0 to 100. Boost needs gear 2 or higher, speed above 50
    // and nearly straight steering, and shifmotor has to allow it.
    if (shift && currentGear >= 2 && speed > 50.0f && shifmotor && std::abs(steer) < 0.2f) {
        powerShift = moveTowards(powerShift, 0.0f, dt * 10.0f);
        // An empty reserve locks the boost until it has refilled past 20; without that gap it
        // would flicker on and off around 0 while the key is held.
        if (powerShift == 0.0f)
            shifmotor = false;
        if (nitro) {
            nitro->volume = moveTowards(nitro->volume, 1.0f, clamp01(dt * 10.0f));
            if (!nitro->isPlaying())
                nitro->play();
        }
        // On the call that empties the reserve, torque falls back to normal at once and the
        // particles begin to fade.
        curTorque = powerShift > 0.0f ? carSetting.shiftPower : carSetting.carPower;
        emit(powerShift > 0.0f ? 50.0f : 0.0f);
    } else {
        if (powerShift > 20.0f)
            shifmotor = true;
        if (nitro) {
            // Fades the sound out before stopping it, so it does not break off at once.
            nitro->volume = moveTowards(nitro->volume, 0.0f, dt * 2.0f);
            if (nitro->volume == 0.0f && nitro->isPlaying())
                nitro->stop();
        }
        powerShift = moveTowards(powerShift, 100.0f, dt * 5.0f);
        curTorque = carSetting.carPower;
        emit(0.0f);
    }
}

void VehicleControl::wheelVisual(WheelComponent& w) const {
    tw::GameObject* wheel = w.wheel.get();
    tw::WheelCollider* col = w.collider.get();
    if (!wheel || !col)
        return;
    const float dt = engine().time().deltaTime();
    // One rpm is 6 degrees a second, so 60 rpm over 0.02 s adds 7.2 degrees. fmod keeps the angle
    // within one turn, whichever way the wheel spins.
    w.rotation = std::fmod(w.rotation + dt * col->rpm() * 360.0f / 60.0f, 360.0f);
    wheel->transform().setLocalEulerAngles(glm::vec3(w.rotation, col->steerAngle, 0.0f));
    glm::vec3 p = wheel->transform().localPosition();
    if (std::optional<tw::WheelHit> hit = col->groundHit()) {
        // The contact point brought into the vessel's frame, the radius above it.
        const tw::Transform* parent = wheel->transform().parent();
        glm::vec3 local = parent ? parent->inverseTransformPoint(hit->point) : hit->point;
        // The radius is in world units and local.y in the parent's, so it is divided by the
        // parent's scale: radius 0.5 under scale 2 adds 0.25. The lower bound avoids dividing by
        // 0.
        const float scaleY = parent ? std::max(parent->lossyScale().y, 1e-4f) : 1.0f;
        // The wheel follows the ground but does not rise above its mounting height. std::clamp
        // needs pos_y to be at least -10.
        p.y = std::clamp(local.y + col->radius / scaleY, -10.0f, w.pos_y);
    } else {
        // Off the ground the wheel hangs at the full suspension distance below its rest position.
        p.y = w.startPos.y - carWheels.setting.Distance;
    }
    wheel->transform().setLocalPosition(p);
}

void VehicleControl::spray(WheelComponent& w, size_t index) {
    tw::WheelCollider* col = w.collider.get();
    tw::GameObject* effectTemplate = carParticles.brakeParticlePerfab.get();
    std::optional<tw::WheelHit> hit = col ? col->groundHit() : std::nullopt;
    if (!hit || !effectTemplate || !w.wheel.get())
        return;
    tw::GameObject* effect = Particle[index].get();
    // Created on the wheel's first ground contact and kept in its slot of Particle, so later steps
    // reuse the same object.
    if (!effect) {
        effect = engine().scene().instantiate(*effectTemplate, w.wheel.get()->transform().position(),
                                              transform().rotation());
        effect->setName("WheelParticle");
        effect->transform().setParent(&transform(), true);
        if (!effect->getComponent<tw::AudioSource>())
            effect->addComponent<tw::AudioSource>();
        Particle[index].reset(effect);
    }
    tw::ParticleSystem* ps = effect->getComponentInChildren<tw::ParticleSystem>();
    tw::AudioSource* sound = effect->getComponent<tw::AudioSource>();
    const bool back = index >= 2;
    bool g = false;
    const tw::GameObject* ground = hit->collider ? &hit->collider->gameObject() : nullptr;
    // The loop does not stop at a match, so if several entries share the ground's tag, the last
    // one decides grounded and the colour.
    for (const HitGround& h : carSetting.hitGround) {
        if (!ground || !ground->compareTag(h.tag))
            continue;
        g = h.grounded;
        // The clip is chosen only while the source is not playing, so a running sound is not
        // replaced halfway.
        if (sound && !sound->isPlaying())
            sound->clip = (brake || slip > 3.0f) && speed > 10.0f ? h.brakeSound : h.groundSound;
        if (ps)
            ps->startColor = h.brakeColor;
    }
    const float dt = engine().time().deltaTime();
    auto on = [&](float volume) {
        if (ps && !ps->isPlaying())
            ps->play();
        if (sound) {
            sound->volume = volume;
            if (!sound->isPlaying())
                sound->play();
        }
    };
    // Surfaces marked grounded spray at full volume above speed 10. Elsewhere it takes a slip
    // above 3, and the volume grows with speed: 15 / 25 = 0.6, full from 25. In that second case a
    // front wheel under drive leaves its effect as it was.
    if (g && speed > 10.0f && !brake) {
        on(1.0f);
    } else if (speed > 10.0f && (brake || slip > 3.0f)) {
        if (accel < 0.0f || back)
            on(clamp01(speed / 25.0f));
    } else {
        if (ps && ps->isPlaying())
            ps->stop();
        if (sound)
            sound->volume = moveTowards(sound->volume, 0.0f, clamp01(dt * 10.0f));
    }
}

void VehicleControl::applyTorque() {
    const std::vector<float>& gears = carSetting.gears;
    const float ratio = currentGear >= 0 && currentGear < int(gears.size()) ? gears[size_t(currentGear)] : 0.0f;
    const int bands = int(efficiencyTable.size());
    // Picks the efficiency entry by engine speed: with a step of 250, for instance, 1200 rpm falls
    // in entry 4. Speeds past the end use the last entry. The table needs at least one entry, or
    // the clamp's upper bound would be -1.
    const int band = std::clamp(int(motorRPM / efficiencyTableStep), 0, bands - 1);
    const float newTorque = curTorque * ratio * efficiencyTable[size_t(band)];
    for (WheelComponent& w : wheels) {
        tw::WheelCollider* col = w.collider.get();
        if (!col)
            continue;
        if (w.drive) {
            // A wheel already turning faster than the throttle asks for gets no motor torque,
            // which is how a partly open throttle limits speed.
            if (std::abs(wantedRPM) < std::abs(col->rpm())) {
                col->motorTorque = 0.0f;
            } else if (!brake && accel != 0.0f) {
                // Takes on a tenth of the new torque per step, so gear changes do not jerk: a
                // target of 1000 gives 100, then 190.
                col->motorTorque = col->motorTorque * 0.9f + newTorque * 0.1f;
                col->brakeTorque = 0.0f;
            }
        }
        // Steering narrows with speed: at maxSteerAngle 25 and speed 50 the divisor is 2, so full
        // steer turns a front wheel 12.5 degrees. The clamp needs maxSteerAngle to be at least 1.
        if (brake)
            col->steerAngle += (steer * w.maxSteer - col->steerAngle) * 0.02f;
        else
            col->steerAngle =
                steer * w.maxSteer / std::clamp(speed / carSetting.maxSteerAngle, 1.0f, carSetting.maxSteerAngle);
    }
}

void VehicleControl::engineSound() {
    tw::AudioSource* a = audioSource.get();
    if (!a)
        return;
    const float span = carSetting.shiftUpRPM - carSetting.idleRPM;
    // Runs from 0 at idle to 1 at the shift-up speed, giving a pitch of 1 to 1.5. Below idle the
    // pitch stays at 1, and equal limits give 0 instead of a division by 0.
    const float r = span != 0.0f ? (motorRPM - carSetting.idleRPM) / span : 0.0f;
    a->pitch = std::clamp(r * 0.5f + 1.0f, 1.0f, 10.0f);
    a->volume = moveTowards(a->volume, 1.0f, engine().time().deltaTime() * 10.0f);
}

// ---- controls and gears ----------------------------------------------------------------------------------

void VehicleControl::AccelChaneg() {
    // Takes effect until the next physics step, which resets accel and reads the slider itself.
    if (tw::UISlider* s = slider.get())
        accel = s->value;
}

void VehicleControl::ReverseButton() {
    if (tw::UISlider* s = slider.get())
        s->setValue(0.0f);
    // The flag outlasts accel, which the next step resets, and keeps readInput() from taking the
    // slider's value.
    if (RayCastBoat* island = RaycastBoat.get())
        island->ReverseButtonPressed = true;
    accel = -1.0f;
}

void VehicleControl::ShiftUp() {
    const float now = float(engine().time().timeSinceLevelLoad());
    // shiftDelay is the earliest level time for the next change in either direction. The cast to
    // int matters: with no gears the limit is -1 and the shift is refused, where an unsigned size
    // minus 1 would wrap to a huge value.
    if (now < shiftDelay || currentGear >= int(carSetting.gears.size()) - 1)
        return;
    if (tw::AudioSource* s = carSounds.switchGear.get(); s && !s->isPlaying())
        s->play();
    shiftDelay = now + 1.0f;
    ++currentGear;
}

void VehicleControl::ShiftDown() {
    const float now = float(engine().time().timeSinceLevelLoad());
    // Gear 0, reverse, is the lowest, so currentGear does not go negative.
    if (now < shiftDelay || currentGear <= 0)
        return;
    if (tw::AudioSource* s = carSounds.switchGear.get(); s && !s->isPlaying())
        s->play();
    --currentGear;
    // Much shorter than the 1 second after an upshift, so several gears can be dropped in quick
    // succession.
    shiftDelay = now + 0.1f;
}

// ---- contact with another vehicle ------------------------------------------------------------------------

void VehicleControl::onCollisionEnter(const tw::Collision& collision) {
    if (!collision.gameObject)
        return;
    // The collider hit may belong to a child part, so the vehicle is looked up at the root.
    // Contact between parts of the same vessel is sorted out below.
    VehicleControl* other = collision.gameObject->transform().root().gameObject().getComponent<VehicleControl>();
    if (!other || other == this)
        return;
    // Loosens the other vehicle's grip, not this one's, by the impact speed up to 10: an impact at
    // 25 counts as 10.
    other->slip2 = std::min(glm::length(collision.relativeVelocity), 10.0f);
    if (tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>()) {
        // Halves the spin and reverses it about x and z, so that pitch and roll rebound while yaw
        // keeps its direction. A fifth of the vertical speed is taken off below.
        body->setAngularVelocity(body->angularVelocity() * glm::vec3(-0.5f, 0.5f, -0.5f));
        glm::vec3 v = body->velocity();
        v.y *= 0.8f;
        body->setVelocity(v);
    }
}

void VehicleControl::onCollisionStay(const tw::Collision& collision) {
    if (!collision.gameObject)
        return;
    VehicleControl* other = collision.gameObject->transform().root().gameObject().getComponent<VehicleControl>();
    // Holds slip2 at 5 for as long as the vehicles touch, even after a harder first hit; it wears
    // off once they part.
    if (other && other != this)
        other->slip2 = 5.0f;
}

void VehicleControl::registerType(tw::TypeRegistry& registry) {
    using V = VehicleControl;
    // The strings are the names other code must use, so AccelChaneg has to keep its spelling here
    // and at its senders. accel and shift can be registered with a starting value, but
    // fixedUpdate() resets both on each step that has a rigidbody.
    registry.add<V>("VehicleControl")
        .field("active", &V::active)
        .field("RaycastBoat", &V::RaycastBoat)
        .field("hudcamera", &V::hudcamera)
        .field("slider", &V::slider)
        .field("carWheels", &V::carWheels)
        .field("carLights", &V::carLights)
        .field("carSounds", &V::carSounds)
        .field("carParticles", &V::carParticles)
        .field("carSetting", &V::carSetting)
        .field("steer", &V::steer)
        .field("accel", &V::accel)
        .field("steerDivider", &V::steerDivider)
        .field("curTorque", &V::curTorque)
        .field("powerShift", &V::powerShift)
        .field("shift", &V::shift)
        .field("speed", &V::speed)
        .field("currentGear", &V::currentGear)
        .field("motorRPM", &V::motorRPM)
        .message("AccelChaneg", &V::AccelChaneg)
        .message("ReverseButton", &V::ReverseButton)
        .message("ShiftUp", &V::ShiftUp)
        .message("ShiftDown", &V::ShiftDown);
}
