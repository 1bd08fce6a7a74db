#pragma once
#include "enemies/HitCounter.h"

namespace tw {
class TypeRegistry;
}

/// A fighter jet on the ground or in the air, destroyed by its 3rd hit. A weapon calls DoDamage once per hit (HitCounter).
class JetF16 : public HitCounter {
public:
    static constexpr int kHitsBeforeDestroyed = 2;

    static void registerType(tw::TypeRegistry& registry);

protected:
    int threshold() const override { return kHitsBeforeDestroyed; }
};
