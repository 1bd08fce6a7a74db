#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// A goal to pass through: the first time the object named "PlayerPlane" enters this trigger volume, the
/// message "GoalReached" goes to "GameController" and `Signal` (a green light, say) is switched on. Later
/// passes count nothing.
class HarbourGate : public tw::Behaviour {
public:
    tw::ObjectRef Signal; // shown once the gate is passed
    bool passed = false;

    void onTriggerEnter(tw::Collider& other) override;

    static void registerType(tw::TypeRegistry& registry);
};
