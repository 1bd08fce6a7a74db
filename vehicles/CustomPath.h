#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Moves its object smoothly along a curve through the marker positions under `pathObject`, at most
/// 40 units per second. The positions are a snapshot taken at start: markers moved later do not bend
/// the path.
class CustomPath : public tw::Behaviour {
public:
    tw::ObjectRef pathObject;     // parent of the marker objects
    std::vector<glm::vec3> paths; // the markers' world positions, in child order (filled at start)

    static constexpr float kMaxSpeed = 40.0f;    // units per second along the path
    static constexpr float kSmoothness = 100.0f; // curve samples per segment

    void start() override;
    void update() override;

private:
    float t = 0.0f; // progress along the path, 0..1, kept between frames
};
