#pragma once
// A menu background panned by dragging: the first finger's horizontal movement (pixels) moves the pan
// target, kept to -270..0; the pan follows with a critically damped smoothing (`smoothTime` seconds, no
// speed limit, scaled time) and the object's local x is the pan times `speed`. After a release the
// background eases to the last target.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class LevelsBackgroundSmoothMovement : public tw::Behaviour {
public:
    static constexpr float kMinPan = -270.0f, kMaxPan = 0.0f; // pixels of finger movement
    float speed = 0.5f;
    float smoothTime = 0.3f;

    void awake() override;
    void update() override;

    float pan() const { return xSmooth; }
    float target() const { return x; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float x = 0.0f;
    float xSmooth = 0.0f;
    float xVelocity = 0.0f;
};
