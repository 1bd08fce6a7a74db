#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class Collider;
} // namespace tw

/// What the two on-screen joysticks share: a knob seen by a control camera, grabbed by a finger (or the
/// primary mouse button) and dragged on the plane through the knob that faces the camera, never farther
/// than `radius` from where it rests; let go, it springs back at once. On the desktop the keys of the
/// "Horizontal" and "Vertical" axes (a/d, w/s, the arrows) push the knob the same way while no pointer
/// holds it: full deflection along the camera's right and up.
///
/// A press grabs only when its ray from the control camera first strikes what the knob answers to
/// (grabs()), on the mouse path as on touch screens, so a press on another control never drags the stick.
class JoystickKnob : public tw::Behaviour {
public:
    tw::ObjectRef cameraObject;  // carries the control camera
    float radius = 3.0f;         // greatest distance of the knob from its rest position, world units
    bool joystickEnabled = true; // when false the control ignores input

    void start() override;
    void update() override;
    /// Hidden while held (a view that takes the stick away), the knob would never see the finger lift and
    /// would come back still deflected: it lets go and rests instead.
    void onDisable() override;

    /// (knob position - rest position) / radius: each axis in -1..1 while the knob stays on its plane.
    glm::vec3 deflection() const;
    bool grabbed() const { return fingerId != -1.0f || mouseHeld_; }

protected:
    /// Whether a press whose ray first struck `hit` takes hold of this knob.
    virtual bool grabs(const tw::Collider& hit) const = 0;
    /// A change to the knob's local position after a drag (the axis locks of JoyStick).
    virtual void afterDrag() {}

    glm::vec3 oldPosition{0.0f}; // rest position, world
    glm::vec3 restLocal_{0.0f};  // the same rest in the parent's frame
    glm::vec3 v3Offset{0.0f};    // knob position minus the grab point on the drag plane
    glm::vec3 planePoint{0.0f};  // the drag plane: through this point ...
    glm::vec3 planeNormal{0.0f, 0.0f, 1.0f}; // ... facing the camera (its forward)
    float fingerId = -1.0f;      // finger id of the grabbing touch, -1 for none

private:
    glm::vec3 restWorld() const;
    bool hits(glm::vec2 screen) const;
    bool onPlane(glm::vec2 screen, glm::vec3& point) const;
    void grab(glm::vec2 screen);
    void drag(glm::vec2 screen);
    void release();
    void keys();

    tw::Ref<tw::Camera> _camera;
    bool mouseHeld_ = false;
    bool keyDriven_ = false;
    bool warned_ = false;
};
