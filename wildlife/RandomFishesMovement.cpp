/*
 * Runs two independent release cycles, one for fish and one for mines, while the object is below
 * the depth line. update() raises a cycle's flag and starts its routine, which tries one release,
 * waits and lowers the flag. Each flag thus keeps a second routine of its kind from starting. The
 * cycles share the spawn points and a single warning.
 */
#include "wildlife/RandomFishesMovement.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void RandomFishesMovement::start() {
    isInstantiate = false;
    isMineInstantiate = false;
}

void RandomFishesMovement::update() {
    if (transform().position().y >= kDepthLine)
        return;
    if (!isInstantiate) {
        isInstantiate = true;
        startRoutine(InstantiateModeEnable());
    }
    if (!isMineInstantiate) {
        isMineInstantiate = true;
        startRoutine(MineInstantiateModeEnable());
    }
}

tw::GameObject* RandomFishesMovement::spawnPoint(int index) const {
    // Only the upper end is checked, as both callers draw the index from 0 upward.
    return index < int(SpawnPosition.size()) ? SpawnPosition[size_t(index)].get() : nullptr;
}

void RandomFishesMovement::warnOnce(const char* what) {
    if (!warned_)
        tw::Log::warning("\"" + gameObject().name() + "\": RandomFishesMovement " + what + "; nothing is released then");
    warned_ = true;
}

tw::Routine RandomFishesMovement::InstantiateModeEnable() {
    tw::Random& rng = tw::Random::global();
    // The draw covers 0 to 23 whatever the list's length: with 10 templates a 9 can release a
    // fish, a 10 cannot.
    const int r = rng.range(0, kFishKinds);
    const int s = rng.range(0, kSpawnPoints);
    tw::GameObject* fish = r < int(Fishes.size()) ? Fishes[size_t(r)].get() : nullptr;
    tw::GameObject* at = spawnPoint(s);
    if (fish && at)
        engine().scene().instantiate(*fish, at->transform().position(), transform().rotation());
    else
        warnOnce("has fewer than 24 fish templates or 2 spawn points");
    // Reached after a failed release too, so the next try comes after the interval and not on the
    // next frame.
    co_await tw::wait(kInterval);
    isInstantiate = false;
}

tw::Routine RandomFishesMovement::MineInstantiateModeEnable() {
    tw::Random& rng = tw::Random::global();
    const int s = rng.range(0, kSpawnPoints);
    const int a = rng.range(-kMineSpread, kMineSpread);
    tw::GameObject* mine = Mine.get();
    tw::GameObject* at = spawnPoint(s);
    if (mine && at) {
        const glm::vec3 p = at->transform().position();
        // With a spawn point at (10, 60, 0) and a = -50 the mine appears at (-40, 40, 500).
        engine().scene().instantiate(*mine, {p.x + float(a), p.y - kMineDepth, p.z + kMineAhead}, transform().rotation());
    } else {
        warnOnce("has no Mine template or fewer than 2 spawn points");
    }
    co_await tw::wait(kInterval);
    isMineInstantiate = false;
}

void RandomFishesMovement::registerType(tw::TypeRegistry& registry) {
    using R = RandomFishesMovement;
    registry.add<R>("RandomFishesMovement")
        .field("Fishes", &R::Fishes)
        .field("Mine", &R::Mine)
        .field("SpawnPosition", &R::SpawnPosition)
        .routine("InstantiateModeEnable", &R::InstantiateModeEnable)
        .routine("MineInstantiateModeEnable", &R::MineInstantiateModeEnable);
}
