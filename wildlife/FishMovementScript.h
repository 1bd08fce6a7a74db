#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A fish's idle record: a random drift vector drawn at start and its age in physics steps' time. It moves
/// nothing; ChangeDirection does nothing.
class FishMovementScript : public tw::Behaviour {
public:
    void start() override;
    void fixedUpdate() override;
    void ChangeDirection() {}

    const glm::vec3& drift() const { return speed; }
    float age() const { return timing; }

    static void registerType(tw::TypeRegistry& registry);

private:
    glm::vec3 speed{0.0f};
    float timing = 0.0f;
};
