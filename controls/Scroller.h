#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// An object dragged left and right with the pointer between x = 25.5 and 29.4 (world). A press of the
/// primary button (the first finger on a touch screen) over its collider takes it; while that press is
/// held its x follows the pointer's world point at the object's screen depth, keeping the grab offset.
class Scroller : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> cam;

    static constexpr float kMinX = 25.5f;
    static constexpr float kMaxX = 29.4f;

    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    void press(tw::Camera& camera);

    glm::vec3 screenPoint{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 scanPos{0.0f};
    bool held_ = false;
};
