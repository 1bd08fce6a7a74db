#pragma once
// The sniper's look, on the scene object "PlayerSniper": a finger moving on the left three quarters of the
// screen turns the object, yaw about the world-up axis and pitch about its side axis, by the finger's
// movement x sensitivity x frame time degrees (so one pixel turns less at higher frame rates). While `Noise`
// is on (the scope is zoomed in) a gentle random sway drifts the aim, also with no finger down; in a frame
// in which fingers touch only the right quarter (the fire control) the view does not move at all.
// Yaw is limited to minimumX..maximumX, pitch to minimumY..maximumY degrees.
// The player's settings (GameSettings) scale the sensitivity, invert the pitch, fix the frame time of the
// turn at 1/60 s ("steady aim": the same turn per pixel at any frame rate; the sway is unchanged) and, with
// the left-handed HUD, make the left quarter the one that never turns the view.
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class MouseLooking : public tw::Behaviour {
public:
    static constexpr float kDefaultSensitivity = 40.0f; // degrees per (pixel x second)
    static constexpr float kLookArea = 0.75f;           // fraction of the screen width that turns the view
    static constexpr float kSteadyFrameSeconds = 1.0f / 60.0f; // the turn's frame time with steady aim

    float sensitivityX = kDefaultSensitivity;    // both axes; the scope sets 2.5 (zoomed) or 20
    float sensitivityY = kDefaultSensitivity;    // copied from sensitivityX every frame
    float minimumX = -360.0f, maximumX = 360.0f; // yaw limits, degrees
    float minimumY = -60.0f, maximumY = 60.0f;   // pitch limits, degrees
    float noiseX = 0.1f, noiseY = 0.1f;          // sway strength per axis
    bool Noise = false;                          // sway on

    void awake() override;
    void start() override;
    void update() override;

    float yaw() const { return rotationX; }
    float pitch() const { return rotationY; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float rotationX = 0.0f, rotationY = 0.0f;
    float rotationXtemp = 0.0f, rotationYtemp = 0.0f;
    glm::quat originalRotation{1, 0, 0, 0};
    float noisedeltaX = 0.0f, noisedeltaY = 0.0f;
    float w = 0.0f; // screen width when made: touches right of w * kLookArea do not turn the view
};
