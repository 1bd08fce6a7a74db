#pragma once
#include "platform/scene/Component.h"

/// What the hit-counted targets (JetF16, OilTank, Vehicle) share: a count of hits taken, and DoDamage, the
/// call a weapon makes for one hit. It answers true for the one hit that destroys the target (the hit
/// after `threshold()` earlier ones) and false for every other, also any later one, so a target is
/// reported destroyed once. The target does nothing else itself: the weapon shows and removes it.
class HitCounter : public tw::Behaviour {
public:
    bool DoDamage() {
        const bool destroyed = damage == threshold();
        ++damage;
        return destroyed;
    }
    /// DoDamage reached by message name (the answer is dropped).
    void doDamageMessage() { DoDamage(); }
    int hits() const { return damage; }

protected:
    /// Hits taken before the one that destroys.
    virtual int threshold() const = 0;

private:
    int damage = 0; // hits taken
};
