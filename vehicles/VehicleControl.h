#pragma once
// The player's vessel drive: a wheeled-vehicle model run in every physics step. Four wheel colliders
// carry the hull over the sea, a gearbox with an engine-speed model turns them, and the player steers
// with the on-screen wheel (Rotation writes `steer`), sets the throttle with the slider and reverses with
// the reverse control. The keyboard works as well on the desktop: the "Horizontal" axis steers, the shift
// keys boost, page up / page down change gear when the gearbox is manual.
//
// Units: `speed` is the rigid body's speed in metres per second x 0.1; engine speeds are turns per
// minute; torques newton metres.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class RayCastBoat;
namespace tw {
class AudioSource;
class Camera;
class Light;
class ParticleSystem;
class TypeRegistry;
class UISlider;
class WheelCollider;
struct Collision;
} // namespace tw

/// Which objects are the wheels and which axles drive.
struct ConnectWheel {
    bool frontWheelDrive = true;
    tw::ObjectRef frontRight, frontLeft;
    bool backWheelDrive = true;
    tw::ObjectRef backRight, backLeft;
    static void describe(tw::RecordFields<ConnectWheel>& f);
};

struct WheelSetting {
    bool AutomaticRadius = true; // take the radius from the wheel object's size
    float Radius = 0.25f;        // metres, when not automatic
    float Weight = 3.0f;         // kilograms per wheel
    float Distance = 0.2f;       // metres of suspension travel
    static void describe(tw::RecordFields<WheelSetting>& f);
};

struct CarWheels {
    ConnectWheel wheels;
    WheelSetting setting;
    static void describe(tw::RecordFields<CarWheels>& f);
};

struct CarLights {
    std::vector<tw::Ref<tw::Light>> brakeLights;
    std::vector<tw::Ref<tw::Light>> reverseLights;
    static void describe(tw::RecordFields<CarLights>& f);
};

struct CarSounds {
    tw::Ref<tw::AudioSource> nitro;      // boost
    tw::Ref<tw::AudioSource> switchGear; // gear change
    static void describe(tw::RecordFields<CarSounds>& f);
};

struct CarParticles {
    tw::ObjectRef brakeParticlePerfab; // template of the per-wheel spray
    tw::Ref<tw::ParticleSystem> shiftParticle1, shiftParticle2; // boost effects
    static void describe(tw::RecordFields<CarParticles>& f);
};

/// What the wheels do on ground of one tag.
struct HitGround {
    bool grounded = false; // the spray runs whenever the vessel is fast on it
    std::string tag = "street";
    tw::AudioClipRef brakeSound, groundSound;
    tw::Color brakeColor = tw::Color::white();
    static void describe(tw::RecordFields<HitGround>& f);
};

struct CarSetting {
    bool showNormalGizmos = false;
    tw::ObjectRef carSteer; // a visible steering wheel, optional
    std::vector<HitGround> hitGround;
    float springs = 1000.0f;
    float dampers = 2.0f;
    float carPower = 10.0f;
    float shiftPower = 10.0f;
    float brakePower = 2000.0f;
    glm::vec3 shiftCentre{0.0f, -0.25f, 0.0f}; // centre of mass, local
    float maxSteerAngle = 30.0f;               // degrees
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 200.0f;
    float idleRPM = 500.0f;
    float stiffness = 0.1f;
    bool automatic = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f}; // ratios; index 0 is reverse
    static void describe(tw::RecordFields<CarSetting>& f);
};

/// One wheel as the drive keeps it.
struct WheelComponent {
    tw::ObjectRef wheel;                    // the visible wheel
    tw::Ref<tw::WheelCollider> collider;
    glm::vec3 startPos{0.0f};               // the wheel's local position at set-up
    float rotation = 0.0f;                  // spin angle, degrees
    float maxSteer = 0.0f;                  // degrees
    bool drive = false;
    float pos_y = 0.0f;                     // the wheel's local height at set-up, its highest
};

class VehicleControl : public tw::Behaviour {
public:
    static constexpr int kWheels = 4;

    bool active = true;                 // takes player input
    tw::Ref<RayCastBoat> RaycastBoat;   // the island brake; its reverse flag is written here
    tw::Ref<tw::Camera> hudcamera;      // touches are cast through it
    tw::Ref<tw::UISlider> slider;       // the throttle
    CarWheels carWheels;
    CarLights carLights;
    CarSounds carSounds;
    CarParticles carParticles;
    CarSetting carSetting;
    float steer = 0.0f;       // -1..1
    float accel = 0.0f;       // -1..1
    float steerDivider = 10.0f; // the steering wheel's angle is divided by this
    float curTorque = 100.0f;
    float powerShift = 10.0f; // boost reserve, 0..100
    bool shift = false;       // boost input
    float speed = 0.0f;       // rigid-body speed x 0.1
    int currentGear = 1;
    float motorRPM = 0.0f;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const tw::Collision& collision) override;
    void onCollisionStay(const tw::Collision& collision) override;

    /// The throttle slider moved: `accel` = its value.
    void AccelChaneg();
    /// The reverse control: slider to 0, reverse flag set, `accel` = -1.
    void ReverseButton();
    void ShiftUp();
    void ShiftDown();
    WheelComponent SetWheelComponent(tw::GameObject& wheel, float maxSteer, bool drive, float pos_y);

    bool braking() const { return brake; }
    float slipValue() const { return slip; }
    const std::vector<WheelComponent>& wheelList() const { return wheels; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void readInput();
    void automaticGearbox();
    void lean();
    void lights(const std::vector<tw::Ref<tw::Light>>& set, bool on) const;
    void wheelPass(WheelComponent& w, size_t index, float& rpmSum, int& driven);
    void boost();
    void wheelVisual(WheelComponent& w) const;
    void spray(WheelComponent& w, size_t index);
    void applyTorque();
    void engineSound();

    int touchCount = 0;
    bool brake = false;
    bool shifmotor = false;
    float torque = 100.0f;
    float lastSpeed = -10.0f;
    std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                       0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250.0f;
    float shiftDelay = 0.0f;
    tw::Ref<tw::AudioSource> audioSource;
    float wantedRPM = 0.0f;
    float w_rotate = 0.0f;
    float slip = 0.0f, slip2 = 0.0f;
    std::array<tw::ObjectRef, kWheels> Particle;
    std::vector<WheelComponent> wheels;
};
