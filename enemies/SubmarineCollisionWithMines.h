#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace tw {
class TypeRegistry;
}

/// The submarine's fatal contacts: touching a collider tagged "mine" or a surface vessel ("FishingBoat",
/// "NavyShip", "RescueBoat", "WoodenBoat", "Yacht") blows it up: slow motion (time scale 0.1), three
/// explosions 5 units off the hull at the first contact point, the player's health at 0 at once, normal
/// speed again 0.2 s of game time later (ResetTime), "MineHitCollision" to "Broadcaster",
/// "Play_Blast_Sound" to "SoundManager", the first explosion removed after 5 s and the thing touched gone.
class SubmarineCollisionWithMines : public tw::Behaviour {
public:
    tw::ObjectRef explosion; // explosion template

    static constexpr float kSlowMotion = 0.1f;        // time scale while the blast plays
    static constexpr float kSlowSeconds = 0.2f;       // game time in slow motion
    static constexpr float kExplosionOffset = 5.0f;   // units along the contact normal
    static constexpr float kExplosionSeconds = 5.0f;

    void onCollisionEnter(const tw::Collision& collision) override;
    tw::Routine ResetTime();

    /// Whether touching something of this tag is fatal.
    static bool fatal(std::string_view tag);

    static void registerType(tw::TypeRegistry& registry);
};
