#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Puts the chase helicopters of the level in the air: once the level controller has written its targets
/// (the first frame), as many copies of `Heli` as "GameController"'s TargetNoOfHelisDestroy asks, each at
/// the next of `SpawnPoints` (position and heading; round again when there are fewer points than
/// helicopters) and hunting `Target`. No helicopter flies in a level whose target is 0, and none without
/// a level controller.
class ChaseHeliSpawner : public tw::Behaviour {
public:
    tw::ObjectRef Heli;                     // the helicopter template (HeliAIScriptPoliceChase on its root)
    tw::ObjectRef Target;                   // what the helicopters hunt
    std::vector<tw::ObjectRef> SpawnPoints; // where they start

    void update() override;

    /// The helicopters made so far (gone ones answer null).
    const std::vector<tw::ObjectRef>& spawned() const { return spawned_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void spawn(int count);
    bool done_ = false;
    std::vector<tw::ObjectRef> spawned_;
};
