#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
class Camera;
}

/// Aims a weapon by dragging: every finger outside the left quarter of the screen turns `MissileGun` by
/// its movement (`speed` degrees per pixel, `speed_zoomed` in a zoomed view), yaw without limit and
/// pitch between `minRotY` and `maxRoty`; the weapon follows the targets with critically damped smoothing
/// of time `smoothTime`. The smoothing advances only in frames with a touch, so lifting every finger
/// freezes the weapon where it is. Paused, won or lost: nothing. One finger on the UI element "Slider":
/// nothing.
///
/// The weapon's local angles become (pitch, -yaw, 0); SmoothRotationScript2 turns the pitch the other way.
class SmoothRotationScript : public tw::Behaviour {
public:
    float speed = 0.18f;         // degrees per pixel of finger movement
    float speed_zoomed = 0.06f;  // degrees per pixel while Constants::isGameZoom
    float rotx = 0.0f;           // yaw target, degrees, unbounded
    float smoothTime = 0.3f;     // seconds
    float minRotY = -30.0f;      // pitch limits, degrees
    float maxRoty = 30.0f;
    tw::ObjectRef MissileGun;              // the weapon turned
    tw::Ref<tw::Camera> FrontViewCamera;   // the view the weapon is seen through (not read)

    /// Fixes the screen size the left-quarter filter uses.
    void awake() override;
    void update() override;

    float pitchTarget() const { return roty; }
    float smoothedYaw() const { return xSmooth; }
    float smoothedPitch() const { return ySmooth; }

    /// One step of critically damped smoothing of `value` toward `target` (no speed limit), the way the
    /// weapon follows the finger; `velocity` carries over between steps.
    static float smoothDamp(float value, float target, float& velocity, float smoothTime, float dt);

    static void registerType(tw::TypeRegistry& registry);

protected:
    /// +1: the weapon pitches with the drag; -1: against it.
    virtual float pitchSign() const { return 1.0f; }

    template <class S>
    static void describe(tw::TypeBuilder<S> type) {
        type.field("speed", &S::speed)
            .field("speed_zoomed", &S::speed_zoomed)
            .field("rotx", &S::rotx)
            .field("smoothTime", &S::smoothTime)
            .field("minRotY", &S::minRotY)
            .field("maxRoty", &S::maxRoty)
            .field("MissileGun", &S::MissileGun)
            .field("FrontViewCamera", &S::FrontViewCamera);
    }

private:
    float roty = 0.0f;     // pitch target, degrees
    float xSmooth = 0.0f;  // smoothed yaw and pitch
    float ySmooth = 0.0f;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;
    float w = 0.0f;        // screen size at creation, pixels
    float h = 0.0f;
    bool warned_ = false;
};
