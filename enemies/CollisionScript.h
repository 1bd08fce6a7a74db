#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

/// Something that creeps forward one unit a frame (whatever the frame time) until it meets something, then
/// stays pressed against it: while it touches a solid it is put back to the last place where it touched
/// nothing before the next step forward.
class CollisionScript : public tw::Behaviour {
public:
    void update() override;
    void onCollisionEnter(const tw::Collision&) override { isColliding = true; }
    void onCollisionExit(const tw::Collision&) override { isColliding = false; }

private:
    bool isColliding = false;
    glm::vec3 lastPosition{0.0f};
};
