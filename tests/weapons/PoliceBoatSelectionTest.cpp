// The boat variant chosen from the stored weapon, and the end of the slow-motion kill view.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "core/Constants.h"
#include "platform/scene/Engine.h"
#include "weapons/PoliceBoatSelection.h"

namespace {

using PoliceBoatSelectionTest = weapontest::WeaponFixture;

// Nothing stored and 0 give the machine-gun boat, 1 and 2 the rifle boat. The choice is read as
// the scene starts and then stays.
TEST_F(PoliceBoatSelectionTest, TheStoredWeaponChoosesTheBoatOnceAtStart) {
    struct Case {
        int weapon; // -1: no key stored
        bool sniper;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // The case without a key must run first, since each pass leaves a stored value behind.
        if (c.weapon >= 0)
            engine().prefs().setInt("current_weapon", c.weapon);
        tw::GameObject* car = scene().createObject("Car");
        tw::GameObject* gunBoat = scene().createObject("BoatWithMachineGun", &car->transform());
        tw::GameObject* rifleBoat = scene().createObject("BoatWithSniperGun", &car->transform());
        // Both boats start switched off, so the one found active was switched on by the component.
        gunBoat->setActive(false);
        rifleBoat->setActive(false);
        auto* p = car->addComponent<PoliceBoatSelection>();
        p->BoatWithMachineGun.reset(gunBoat);
        p->BoatWithSniperGun.reset(rifleBoat);
        step();
        EXPECT_EQ(rifleBoat->activeSelf(), c.sniper);
        EXPECT_EQ(gunBoat->activeSelf(), !c.sniper);
        // Stores the opposite choice, for example 1 after the case without a key, so a component
        // that read the key again would swap the boats.
        engine().prefs().setInt("current_weapon", c.sniper ? 0 : 1);
        step(3);
        EXPECT_EQ(rifleBoat->activeSelf(), c.sniper) << "a later change has no effect in the running scene";
        scene().destroyImmediate(car);
    }
}

// Sets up the slow-motion state by hand, without a kill, and runs it once zoomed and once not. The
// scope overlay depends on the zoom; the HUD layer returns in both.
TEST_F(PoliceBoatSelectionTest, SlowMotionEndsTwoSecondsOfGameTimeLaterAndShowsTheScopeOnlyWhenZoomed) {
    tw::GameObject* overlay = scene().createObject("SniperviewImage");
    policeCar().SniperviewImage.reset(overlay);
    for (bool zoomed : {true, false}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "not zoomed");
        journal.clear();
        overlay->setActive(false);
        Constants::isGameZoom = zoomed;
        engine().time().setTimeScale(0.3f);
        Constants::isGameSlow = true;
        const double realStart = engine().time().realtimeSinceStartup();
        policeCar().BackToSniperView();
        // Just short of the 2 s, so nothing may have changed yet; at scale 0.3 this already takes
        // 6.5 s of real time.
        stepGameSeconds(1.95);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.3f);
        EXPECT_TRUE(Constants::isGameSlow);
        EXPECT_FALSE(overlay->activeSelf());
        // Steps up to the frame in which the scale returns. The limit of 10 s of real time turns a
        // slow motion that never ends into a failed check, not a hanging test.
        while (engine().time().timeScale() != 1.0f && engine().time().realtimeSinceStartup() - realStart < 10.0)
            step();
        // 2 / 0.3 = 6.67 s, with a margin of about three frames.
        EXPECT_NEAR(engine().time().realtimeSinceStartup() - realStart, 2.0 / 0.3, 0.05)
            << "about 6.7 s of real time";
        EXPECT_FALSE(Constants::isGameSlow);
        EXPECT_EQ(overlay->activeSelf(), zoomed);
        EXPECT_EQ(journal, std::vector<std::string>{"ShowHUDLayer"});
    }
}

} // namespace
