#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class UISlider;
} // namespace tw

/// Flies the player's aircraft. The throttle slider's value is the distance flown per frame along the
/// aircraft's own forward axis (not scaled by frame time). Opening the throttle the first time starts the
/// engine (all four flames shown) and the take-off: for 3 s the aircraft keeps its attitude and flies
/// straight; then tilt steering comes on and the afterburners go out.
///
/// Tilt steering, every frame: the device tilt (units of g) is low-pass filtered with a 0.5 s time
/// constant; H = tilt x * 7 and V = tilt y * 10, each clamped to -1..1. Outside the dead zones (|V| > 0.8,
/// |H| > 0.5) pitch and bank move one degree per frame, both held to -30..30; beyond |H| > 0.9 the heading
/// turns one degree per frame as well, without limit. Inside a dead zone the angle returns one degree per
/// frame toward level. All steps are per frame, so turn rates follow the frame rate. While the game is
/// paused the aircraft does not advance, but the steering steps still run.
class FlightScript : public tw::Behaviour {
public:
    tw::ObjectRef PlaneObject;        // the aircraft body moved and turned
    tw::ObjectRef Fire1, Fire2;       // take-off afterburner flames
    tw::ObjectRef SlowFlame1, SlowFlame2; // cruise engine flames
    tw::Ref<tw::UISlider> slider;     // throttle: units flown per frame

    float H = 0.0f;                  // bank input, -1..1
    float V = 0.0f;                  // pitch input, -1..1
    float vertical = 0.0f;           // pitch, degrees, -30..30
    float horizontal = 0.0f;         // bank counter, degrees, -30..30 (applied as roll -horizontal)
    float HorizontalRotation = 0.0f; // heading, degrees, unbounded

    static constexpr float sensitivityH = 7.0f;
    static constexpr float sensitivityV = 10.0f;
    static constexpr float smooth = 0.5f;           // tilt filter time constant, seconds
    static constexpr float kTakeOffSeconds = 3.0f;  // straight flight before tilt steering comes on
    static constexpr float kPitchDeadZone = 0.8f;
    static constexpr float kBankDeadZone = 0.5f;
    static constexpr float kTurnThreshold = 0.9f;
    static constexpr float kMaxAngle = 30.0f;       // degrees, pitch and bank

    void start() override;
    void update() override;
    /// The take-off: clears FlyingModeEnable, waits 3 s of game time, then steering on, afterburners off.
    tw::Routine FlyModeEnable();

    bool started() const { return StartPlane; }
    bool flying() const { return InFlyMode; }
    const glm::vec3& filteredTilt() const { return currentAcc; }

    static void registerType(tw::TypeRegistry& registry);

private:
    glm::vec3 currentAcc{0.0f};
    bool StartPlane = false;
    bool InFlyMode = false;
    bool FlyingModeEnable = false;
    bool PlaneStarted = false;
};
