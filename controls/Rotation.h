#pragma once
// The on-screen steering wheel of the player's vessel, drawn in the GUI pass. A finger that lands in the
// wheel's touch area grabs it; dragging round the wheel's centre turns it (clockwise positive, at most
// 270 degrees either way) and steers: the drive's `steer` becomes the wheel angle / its `steerDivider`.
// Released, the wheel springs back to the centre by getX(14) degrees a frame. While a weapon is raised,
// the game is over, paused or in slow motion, or before the mission's start button, it is neither drawn
// nor steerable.
//
// Angles follow the finger one movement late: each drag step turns by the change of the previous touch
// position's angle, and steps that cross the seam on the left of the centre (opposite signs) add nothing.
#include <glm/vec2.hpp>

#include "platform/render/gui/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class VehicleControl;
namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class Rotation : public tw::Behaviour {
public:
    static constexpr float kMaxAngle = 270.0f; // degrees either way

    tw::Ref<tw::Camera> hcamera;     // the HUD camera
    tw::TextureRef texture_steering; // the wheel's picture
    tw::Ref<VehicleControl> driveScript; // found on the object tagged "car" at start

    void start() override;
    void update() override;
    void onGui() override;

    float angle() const { return total; }
    /// The wheel's centre in screen pixels, origin bottom-left.
    glm::vec2 centre() const;
    tw::Rect touchArea() const { return steeringRect2; }

    static void registerType(tw::TypeRegistry& registry);

private:
    bool ignoresInput() const;
    float angleOf(glm::vec2 p) const;
    void grab(glm::vec2 p);
    void drag(glm::vec2 p);
    void send() const;

    float stx = 0.0f, sty = 0.0f;
    tw::Rect steeringRect, steeringRect2;
    glm::vec2 p1{0.0f};
    float angle1 = 0.0f, angle2 = 0.0f;
    float total = 0.0f, prevtotal = 0.0f;
    bool isClockwise = false;
    bool isMouseUp = true;
    int steeringTouchPoint = -1;
};
