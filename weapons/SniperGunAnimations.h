#pragma once
#include "platform/scene/FieldCodec.h"

/// The rifle's three clips, played by name on the rifle's animation with a cross-fade of 0.1 s: `Shoot` on
/// every fire request, `Bolt` for the bolt action a second after a shot, `Idle` for scenes and animation
/// events (the rifle itself never plays it). A plain record without behaviour.
struct SniperGunAnimations {
    tw::AnimRef Bolt;
    tw::AnimRef Idle;
    tw::AnimRef Shoot;

    static constexpr float kCrossFadeSeconds = 0.1f;

    static void describe(tw::RecordFields<SniperGunAnimations>& f) {
        f.field("Bolt", &SniperGunAnimations::Bolt)
            .field("Idle", &SniperGunAnimations::Idle)
            .field("Shoot", &SniperGunAnimations::Shoot);
    }
};
