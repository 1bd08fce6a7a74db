#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// On a helicopter bullet: the bullet removes itself 2 s of game time after it was made.
class HeliBulletHandler : public tw::Behaviour {
public:
    static constexpr float kLifeSeconds = 2.0f;

    void start() override;

    static void registerType(tw::TypeRegistry& registry);
};
