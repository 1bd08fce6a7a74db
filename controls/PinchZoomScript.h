#pragma once
// Two-finger pinch zoom of the main camera: in a frame in which exactly two fingers touch and both move,
// bringing them together widens the field of view by one degree (while it is below 70), spreading them
// narrows it by one degree (while it is above 45), each only when both fingers move faster than
// `minPinchSpeed` pixels per second. One degree per qualifying frame, not scaled by frame time; the field
// of view stays within 15..90.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class PinchZoomScript : public tw::Behaviour {
public:
    static constexpr float kMinFieldOfView = 15.0f;
    static constexpr float kMaxFieldOfView = 90.0f;
    static constexpr float kWidenBelow = 70.0f;  // pinching widens only below this
    static constexpr float kNarrowAbove = 45.0f; // spreading narrows only above this

    void awake() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    float speed = 0.0f;               // degrees per qualifying frame
    float varianceInDistances = 0.0f; // pixels of slack in the pinch test
    float minPinchSpeed = 0.0f;       // pixels per second each finger must exceed
    float touchDelta = 0.0f;
    glm::vec3 curDist{0.0f};
    glm::vec3 prevDist{0.0f};
    float speedTouch0 = 0.0f;
    float speedTouch1 = 0.0f;
};
