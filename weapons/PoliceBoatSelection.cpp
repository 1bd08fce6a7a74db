/*
 * Picks the boat to show from a stored setting, and later brings the game back from slow motion.
 * The first job is done once at start; the second is a routine whose overlapping runs do not
 * cancel each other.
 */
#include "weapons/PoliceBoatSelection.h"

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/WeaponSupport.h"

void PoliceBoatSelection::start() {
    const bool sniper = engine().prefs().getInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, 0) != 0;
    const tw::ObjectRef& boat = sniper ? BoatWithSniperGun : BoatWithMachineGun;
    if (!boat)
        tw::Log::warning("\"" + gameObject().name() + "\": no " +
                         (sniper ? "BoatWithSniperGun" : "BoatWithMachineGun") + " to show");
    // The other boat is not hidden here, so both have to be inactive beforehand.
    WeaponSupport::setShown(boat, true);
}

void PoliceBoatSelection::BackToSniperView() { startRoutine(TimeReset()); }

tw::Routine PoliceBoatSelection::TimeReset() {
    // If another run restores normal speed during this wait, the rest of it passes at full speed.
    co_await tw::wait(kSlowMotionSeconds);
    // Zoom is read after the wait, so a player who has left the scope meanwhile does not get the
    // overlay back.
    if (Constants::isGameZoom && !WeaponSupport::setShown(SniperviewImage, true))
        tw::Log::debug("\"" + gameObject().name() + "\": no SniperviewImage: the scope overlay is not shown again");
    engine().time().setTimeScale(1.0f);
    Constants::isGameSlow = false;
    WeaponSupport::sendTo(engine().scene(), "GameController", "ShowHUDLayer");
}

void PoliceBoatSelection::registerType(tw::TypeRegistry& registry) {
    using P = PoliceBoatSelection;
    registry.add<P>("PoliceBoatSelection")
        .field("BoatWithMachineGun", &P::BoatWithMachineGun)
        .field("BoatWithSniperGun", &P::BoatWithSniperGun)
        .field("SniperviewImage", &P::SniperviewImage)
        .message("BackToSniperView", &P::BackToSniperView)
        .routine("TimeReset", &P::TimeReset);
}
