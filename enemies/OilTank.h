#pragma once
#include "enemies/HitCounter.h"

namespace tw {
class TypeRegistry;
}

/// An oil tank of a base, destroyed by its 3rd hit. A weapon calls DoDamage once per hit (HitCounter).
class OilTank : public HitCounter {
public:
    static constexpr int kHitsBeforeDestroyed = 2;

    static void registerType(tw::TypeRegistry& registry);

protected:
    int threshold() const override { return kHitsBeforeDestroyed; }
};
