#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// On the scene object "PoliceCar" of the boat missions. When it starts it shows the boat variant that
/// carries the selected mission's weapon (stored "current_weapon": 0 or none the machine gun, anything
/// else the sniper rifle); the choice is made once. During play it ends the slow-motion kill view that the
/// weapons' hits start: every BackToSniperView (or TimeReset started by a weapon) runs its own TimeReset,
/// and the first to finish restores normal speed; later ones repeat the same steps.
class PoliceBoatSelection : public tw::Behaviour {
public:
    tw::ObjectRef BoatWithMachineGun; // inactive until chosen
    tw::ObjectRef BoatWithSniperGun;  // inactive until chosen
    tw::ObjectRef SniperviewImage;    // the scope overlay, shown again when slow motion ends while zoomed

    static constexpr float kSlowMotionSeconds = 2.0f; // game time; about 6.7 s of real time at 0.3

    void start() override;

    /// Starts one run of TimeReset.
    void BackToSniperView();
    /// Waits 2 s of game time, shows the scope overlay if zoomed, sets time scale 1, clears
    /// Constants::isGameSlow and sends "ShowHUDLayer" to "GameController".
    tw::Routine TimeReset();

    static void registerType(tw::TypeRegistry& registry);
};
