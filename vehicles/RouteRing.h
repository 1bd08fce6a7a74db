#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A goal on a flight route: a ring or marker with a trigger collider. The first time the player's craft
/// (the object "PlayerPlane" or anything below it) enters it, it sends "GoalReached" to "GameController"
/// and goes out (its object is deactivated), so each ring counts once.
class RouteRing : public tw::Behaviour {
public:
    void onTriggerEnter(tw::Collider& other) override;

    bool reached() const { return reached_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    bool reached_ = false;
};
