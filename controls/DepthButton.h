#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
}

/// What the submarine's up and down buttons share: every frame, for every touch in any phase (on the
/// desktop the primary mouse button stands in as one), a ray from the control camera through the touch;
/// when its first collider carries the button's tag and the submarine is short of the button's limit, the
/// submarine moves 0.1 units vertically, directly (no collision), per touch and per frame. On the desktop
/// a key does the same once per frame while held.
class DepthButton : public tw::Behaviour {
public:
    tw::ObjectRef cameraObject; // carries the camera the rays are cast through
    tw::ObjectRef Submarine;    // the object moved

    static constexpr float kStep = 0.1f; // units per touch and frame

    void start() override;
    void update() override;

    /// Whether `height` (the submarine's world y) still allows a step.
    virtual bool allows(float height) const = 0;

protected:
    virtual std::string_view buttonTag() const = 0;
    virtual std::string_view keyName() const = 0;
    virtual float direction() const = 0; // +1 up, -1 down
    void stepOnce();

private:
    tw::Ref<tw::Camera> camera_;
    bool warned_ = false;
};
