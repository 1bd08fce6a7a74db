#pragma once
// What the level-complete layer tells the player about the win, on the layer (or a child of it): the
// mission's own completion line, what was made of what was needed, the countdown time used, the health
// left, the coins earned and the stars. It reads the level controller on "GameController" and the game
// state once, each time the layer is shown; it changes nothing.
//
// Coins: a mission awards none; only rewarded videos add to the stored total. So the coins earned are
// what the total gained between the level start and the win (videos watched during the mission), shown
// with the total.
//
// Stars: one for the win, one for ending with at least half the full health, one for ending with at least
// a third of the countdown left.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class GameController;

class MissionSummary : public tw::Behaviour {
public:
    /// One line per mission (entry N-1 for mission N); an operation uses entry 0.
    std::vector<std::string> CompletionLines;
    tw::ObjectRef Title;              // text mesh: the completion line
    tw::ObjectRef Details;            // text mesh: counters, time used, health
    tw::ObjectRef Coins;              // text mesh: the coins earned in the mission and the total (optional)
    std::vector<tw::ObjectRef> Stars; // shown one per star earned, in order; the rest hidden

    void onEnable() override;

    /// Stars for a win that left `healthFraction` of the full health and `timeLeftFraction` of the countdown.
    static int starsFor(float healthFraction, float timeLeftFraction);
    /// The details text for the controller's counters, `secondsUsed` and the health left (0..1).
    static std::string detailsFor(const GameController& controller, int secondsUsed, float healthFraction);
    /// The coins text for `earned` coins in the mission and a stored `total`.
    static std::string coinsFor(int earned, int total);

    static void registerType(tw::TypeRegistry& registry);
};
