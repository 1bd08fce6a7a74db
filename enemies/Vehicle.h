#pragma once
#include "enemies/HitCounter.h"

namespace tw {
class TypeRegistry;
}

/// A military vehicle, destroyed by its 5th hit. A weapon calls DoDamage once per hit (HitCounter).
class Vehicle : public HitCounter {
public:
    static constexpr int kHitsBeforeDestroyed = 4;

    static void registerType(tw::TypeRegistry& registry);

protected:
    int threshold() const override { return kHitsBeforeDestroyed; }
};
