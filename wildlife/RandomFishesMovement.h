#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace tw {
class TypeRegistry;
}

/// Keeps the sea around the submerged submarine alive: below the 75-unit line, one random fish (of the 24
/// templates in `Fishes`) at one of the two `SpawnPosition`s and one `Mine` 20 units below and 500 units
/// farther along z than a spawn point (spread up to 200 units either way in x) appear every 3 s of game
/// time, both with the submarine's rotation. A release under way finishes even if the submarine rises;
/// a drawn index outside a shorter list releases nothing that time (the 3 s wait still follows).
class RandomFishesMovement : public tw::Behaviour {
public:
    std::vector<tw::ObjectRef> Fishes;        // fish templates; at least 24
    tw::ObjectRef Mine;                       // mine template
    std::vector<tw::ObjectRef> SpawnPosition; // release points; at least 2

    static constexpr float kDepthLine = 75.0f;     // releases only below this height
    static constexpr float kInterval = 3.0f;       // seconds between releases
    static constexpr int kFishKinds = 24;
    static constexpr int kSpawnPoints = 2;
    static constexpr float kMineDepth = 20.0f;     // units below the spawn point
    static constexpr float kMineAhead = 500.0f;    // units along z
    static constexpr int kMineSpread = 200;        // units either way in x

    void start() override;
    void update() override;
    tw::Routine InstantiateModeEnable();
    tw::Routine MineInstantiateModeEnable();

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::GameObject* spawnPoint(int index) const;
    void warnOnce(const char* what);

    bool isInstantiate = false;
    bool isMineInstantiate = false;
    bool warned_ = false;
};
