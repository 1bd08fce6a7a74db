#pragma once
#include "platform/physics/Collider.h"

namespace tw {

/// Bits returned by CharacterController::move: where the capsule touched something during the move.
namespace CollisionFlags {
constexpr int None = 0;
constexpr int Sides = 1 << 0;
constexpr int Above = 1 << 1;
constexpr int Below = 1 << 2;
} // namespace CollisionFlags

/// An upright capsule (world +y, whatever the object's rotation) that moves only when told to, sliding
/// along what it runs into: walls stop the part of a move that goes into them, slopes up to
/// `slopeLimit` are climbed, steps up to `stepOffset` are stepped onto, and a gap of `skinWidth` is kept
/// from every surface. Rigid bodies bump into it and ray casts find it; triggers see it as a body.
/// Disabled, it neither collides nor moves.
class CharacterController : public Collider {
public:
    glm::vec3 center{0.0f};         // local, of the capsule's middle
    float radius = 0.5f;            // metres, scaled by the larger of the object's x and z scale
    float height = 2.0f;            // total, caps included, scaled by the object's y scale
    float slopeLimit = 45.0f;       // degrees; steeper surfaces are walls
    float stepOffset = 0.3f;        // metres of ledge the controller steps onto while walking on ground
    float skinWidth = 0.08f;        // metres kept between the capsule and what it touches
    float minMoveDistance = 0.001f; // metres; shorter moves are not made

    /// Moves by `displacement` (metres, world) with collide-and-slide; returns CollisionFlags.
    int move(glm::vec3 displacement);
    /// Moves at `speed` (metres per second, world; its y is ignored) for this frame's time, with a fall
    /// speed that gravity builds up while nothing is below. Returns isGrounded().
    bool simpleMove(glm::vec3 speed);

    /// The last move ended touching something below.
    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return flags_; }
    /// How fast the last move went (distance actually covered over the frame time), metres per second.
    glm::vec3 velocity() const { return velocity_; }

    ShapeDesc shapeDesc() const override;

private:
    int flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f; // metres per second, negative downwards, for simpleMove
};

} // namespace tw
