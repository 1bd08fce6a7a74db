// The machine-gun post: the fire button read through the HUD camera's ray, the 0.1 s gate, the hit table
// of its aiming ray, the crosshair, the dispatch to the sniper rifle, and the barrels' spin.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "WeaponFixture.h"
#include "core/Constants.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/gui/UIImage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/GunFireScriptSniper.h"
#include "weapons/MachineGunFiring.h"
#include "weapons/MiniGunRotation.h"

namespace {

// Exercises a machine-gun post and a set of spinning barrels in a scene built by the fixture.
// Shots come either from a held touch, which passes through the weapon dispatch and the rate gate,
// or from direct calls of FireMachineGunShot, which are not gated. One aimAt serves every aiming
// step, because the post's two aiming cameras are both the main camera. Results are read from the
// journal of sounds and messages, the objects left in the scene and the time scale. Which weapon
// answers a touch depends on the static flags in Constants and a stored preference, so these are
// set before the button goes down.
constexpr glm::vec3 kBody{0, 1.2f, 30};
constexpr glm::vec3 kHead{0, 1.75f, 30};

// Counts the "Fire" requests the rifle object receives.
class FireCounter : public tw::Behaviour {
public:
    // Requests received, not shots fired: the count rises even when the rifle script on the same
    // object refuses to shoot.
    int fires = 0;
    void Fire() { ++fires; }
};

class MachineGunFiringTest : public weapontest::WeaponFixture {
protected:
    MachineGunFiringTest() {
        // Ties the message name "Fire" to the counter's method, which is how a request sent by
        // name reaches it.
        engine().registry().add<FireCounter>("FireCounter").message("Fire", &FireCounter::Fire);
    }

    /// The post "MachineGunPost", aiming through the main camera, with the game's templates.
    MachineGunFiring& post() {
        // A second call returns the existing post, so a test may fetch it again halfway. A test
        // that needs fresh timers must destroy the post first.
        if (tw::GameObject* o = scene().find("MachineGunPost"))
            return *o->getComponent<MachineGunFiring>();
        tw::GameObject* o = scene().createObject("MachineGunPost");
        // As a child of the main camera the muzzle follows every aimAt; the offset below is local
        // to that camera.
        tw::GameObject* muzzle = scene().createObject("Muzzle", &mainCamera().transform());
        muzzle->transform().setLocalPosition({0.3f, -0.3f, 1.0f});
        tw::GameObject* crosshair = scene().createObject("CrossHair");
        crosshair->addComponent<tw::UIImage>();
        auto* m = o->addComponent<MachineGunFiring>();
        m->HUDCamera.reset(&hudCamera());
        m->prefab_timer = prefab("Timer");
        m->MachineGunCamera.reset(&mainCamera());
        m->PlayerCamera.reset(&mainCamera());
        m->MachineGunSpawnPosition.reset(muzzle);
        m->Bullet = prefab("MachineGunBullet");
        m->CrossHairImage.reset(crosshair);
        // Only the sprite names matter here: crosshair() compares them, and no image is looked at.
        m->CrossHairRed = {"crosshair_red"};
        m->CrossHairGreen = {"crosshair_green"};
        m->SniperviewImage.reset(scene().createObject("SniperviewImage"));
        m->BloodSplat = prefab("BloodSplat");
        m->BlastEffect = prefab("Blast");
        return *m;
    }
    std::string crosshair() { return scene().find("CrossHair")->getComponent<tw::UIImage>()->sprite.name; }
};

TEST_F(MachineGunFiringTest, HoldingTheButtonFiresOncePerTenthOfASecondOfGameTime) {
    post();
    Constants::isMachineGun = true;
    aimAt({0, 0, 20});
    step();
    // Taken after the first frame, so the post already runs and its first interval can be measured
    // from here.
    const double created = engine().time().time();
    press(1);
    stepGameSeconds(1.0);
    std::vector<double> shots = times["Machine_Gun_Firing"];
    // At 60 frames a second 0.1 s is 6 frames, or 7 when rounding delays a shot. Even with 7 each
    // time, the 60 frames of this second hold 8 shots.
    ASSERT_GE(shots.size(), 8u);
    EXPECT_GE(shots[0] - created, 0.1 - 1e-4) << "no shot in the level's first interval";
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-4);
        // The limit is 0.125 s: a shot one frame late, at about 0.117 s, passes, while two frames
        // late, at about 0.133 s, fails.
        EXPECT_LT(shots[i] - shots[i - 1], 0.1 + 1.5 / 60.0) << "asked in every frame";
    }
    // Each shot shows a bullet at the muzzle, turned like it.
    MachineGunFiring& m = post();
    ASSERT_NE(m.lastBullet(), nullptr);
    EXPECT_EQ(m.lastBullet()->name(), "MachineGunBullet");

    // In slow motion the gate counts game time: one shot per 0.1 s of it, about one per 0.33 s of real time.
    engine().time().setTimeScale(0.3f);
    const int before = count("Machine_Gun_Firing");
    stepSeconds(2.0);
    // The button is still down. Two real seconds at scale 0.3 are 0.6 s of game time, hence 6
    // shots, give or take one for where the gate stood at the start.
    EXPECT_NEAR(count("Machine_Gun_Firing") - before, 6, 1);
    release(1);
    step(2);
    // Read two frames after the release, so a shot falling in those frames is not taken for one
    // fired later.
    const int held = count("Machine_Gun_Firing");
    stepSeconds(1.0);
    EXPECT_EQ(count("Machine_Gun_Firing"), held) << "the button let go";
}

TEST_F(MachineGunFiringTest, TheButtonActsOnlyForTheRaisedWeaponOfTheSelectedMission) {
    struct Case {
        // The -1 row has to stay first: it writes nothing, and no row clears the preference, so
        // further down it would run with the weapon of the row before it.
        int weapon; // stored "current_weapon"; -1 for none stored
        bool machineGunRaised;
        bool sniperRaised;
        bool gunFires;
        bool rifleAsked;
    } cases[] = {{-1, true, false, true, false}, {0, true, true, true, false}, {0, false, true, false, false},
                 {1, true, false, false, false}, {1, false, true, false, true}, {2, true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        if (c.weapon >= 0)
            engine().prefs().setInt("current_weapon", c.weapon);
        // A new rifle object for each row starts its counter at zero.
        tw::GameObject* rifleObject = scene().createObject("Rifle");
        auto* counter = rifleObject->addComponent<FireCounter>();
        MachineGunFiring& m = post();
        m.SniperGun.reset(rifleObject);
        Constants::isMachineGun = c.machineGunRaised;
        Constants::isSniperGun = c.sniperRaised;
        // Drops the shots of the previous row, which would otherwise count as this row's.
        journal.clear();
        press(1);
        // Five times the gate's interval, so a silent gun is silent because of the dispatch and
        // not because its first interval is still running.
        stepGameSeconds(0.5);
        release(1);
        step();
        EXPECT_EQ(count("Machine_Gun_Firing") > 0, c.gunFires);
        EXPECT_EQ(counter->fires > 0, c.rifleAsked);
        scene().destroyImmediate(rifleObject);
        // Removing the post makes the next post() build another, with its own gate.
        scene().destroyImmediate(&m.gameObject());
    }
}

TEST_F(MachineGunFiringTest, ASoldierWithHealthThreeDiesOnTheThirdHitAndOnlyThatStartsSlowMotion) {
    NavmeshAgentScript& s = islandSoldier({0, 0, 30});
    // Stands far off the line of fire and is never hit, so its alarm can only come from the hits
    // on the other soldier.
    NavmeshAgentScript& bystander = islandSoldier({15, 0, 60});
    MachineGunFiring& m = post();
    step();
    // Makes the third hit the deadly one: 3, 2, 1, 0.
    s.SoldierHealth = 3.0f;
    for (int hit = 1; hit <= 2; ++hit) {
        aimAt(hit == 1 ? kBody : kHead); // no head-shot distinction
        m.FireMachineGunShot();
        EXPECT_FLOAT_EQ(s.SoldierHealth, 3.0f - float(hit));
        // One splat in both rounds, not two after the second hit: the 0.35 s stepped at the end of
        // a round is long enough for the splat to vanish.
        EXPECT_EQ(countNamed("BloodSplat"), 1) << "hit " << hit;
        EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "hit " << hit;
        EXPECT_FALSE(Constants::isGameSlow);
        EXPECT_EQ(countNamed("BulletHole"), 0) << "no decals";
        stepGameSeconds(0.35);
    }
    EXPECT_TRUE(bystander.HitAPlayer) << "every island soldier is alerted";
    // The aim still rests on the head from the second round. This shot brings the health from 1 to
    // 0.
    m.FireMachineGunShot();
    EXPECT_TRUE(s.isDestroyed);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    EXPECT_TRUE(Constants::isGameSlow);
    EXPECT_EQ(count("soldier"), 1);
    EXPECT_EQ(count("headshot"), 0);
    m.FireMachineGunShot(); // the dead soldier still stands for a moment
    // Hits on a dead soldier are still subtracted, 0 to -1, but the death message and the
    // "soldier" report are not repeated.
    EXPECT_FLOAT_EQ(s.SoldierHealth, -1.0f);
    EXPECT_EQ(deathMessages(s.gameObject()), 1) << "told once";
    EXPECT_EQ(count("soldier"), 1);
    // Two shots in the loop and two after it. The last two fall in the same frame, which shows
    // that a direct call skips the 0.1 s gate.
    EXPECT_EQ(count("Machine_Gun_Firing"), 4);

    stepGameSeconds(1.9);
    EXPECT_NE(findNamed("IslandEnemy"), nullptr);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    // 1.9 s and 0.15 s bracket the end of the slow motion at 2 s of game time. At scale 0.3 that
    // is well over 6 s of real time.
    stepGameSeconds(0.15);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(Constants::isGameSlow);
    EXPECT_EQ(count("ShowHUDLayer"), 1);
    EXPECT_EQ(countNamed("IslandEnemy"), 1) << "the killed soldier is removed 2 s after its death";
}

TEST_F(MachineGunFiringTest, BoatSoldiersDrumsAndScenery) {
    BoatEnemyAIscript& b = boatSoldier({0, 0, 40});
    NavmeshAgentScript& islander = islandSoldier({20, 0, 60});
    MachineGunFiring& m = post();
    step();
    aimAt(b.gameObject().transform().find("Body")->position() + glm::vec3(0, 0.1f, 0));
    m.FireMachineGunShot();
    EXPECT_FLOAT_EQ(b.SoldierHealth, 9.0f);
    EXPECT_FALSE(islander.HitAPlayer) << "boat soldiers raise no alarm";
    EXPECT_EQ(countNamed("BloodSplat"), 1);

    spawn("ExplosiveDrum", {-5, 0, 25});
    step();
    aimAt({-5, 0.45f, 25});
    m.FireMachineGunShot();
    step();
    EXPECT_EQ(findNamed("ExplosiveDrum"), nullptr);
    EXPECT_EQ(countNamed("Blast"), 1);

    // No frame runs from here to the comparison, so an old splat cannot expire and hide a new one.
    const int blood = countNamed("BloodSplat");
    aimAt({0, 0, 15});
    m.FireMachineGunShot();
    aimAt({0, 10, 10}); // the sky
    m.FireMachineGunShot();
    EXPECT_EQ(countNamed("BloodSplat"), blood);
    // The soldier, the drum, the ground and the sky.
    EXPECT_EQ(count("Machine_Gun_Firing"), 4) << "every shot sounds, whatever it strikes";
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(MachineGunFiringTest, TheCrosshairIsRedOverATargetGreenOverNothingAndKeepsItsColourOverScenery) {
    islandSoldier({0, 0, 30});
    post();
    step();
    // The rows build on each other: over the ground the expected sprite is the one the row before
    // left, so the ground appears once after red and once after green.
    struct Step {
        glm::vec3 aim;
        const char* sprite;
    } steps[] = {{{0, 10, 10}, "crosshair_green"},
                 {kBody, "crosshair_red"},
                 {{0, 0, 15}, "crosshair_red"}, // the ground: unchanged
                 {{0, 10, 10}, "crosshair_green"},
                 {{0, 0, 15}, "crosshair_green"},
                 {kHead, "crosshair_red"}};
    for (const Step& s : steps) {
        aimAt(s.aim);
        // The crosshair is refreshed by a frame, not by the aiming itself.
        step();
        EXPECT_EQ(crosshair(), s.sprite) << s.aim.y << ", " << s.aim.z;
    }
}

TEST_F(MachineGunFiringTest, InSniperModeTheButtonFiresTheRifleAlongTheRoadOfOneKill) {
    engine().prefs().setInt("current_weapon", 1);
    Constants::isSniperGun = true;
    NavmeshAgentScript& s = islandSoldier({0, 0, 30});
    GunFireScriptSniper& rifleScript = rifle();
    // Sits on the same object as the rifle script, so each "Fire" reaches both: the counter tells
    // what was asked, the journal what was fired.
    auto* counter = rifleScript.gameObject().addComponent<FireCounter>();
    post().SniperGun.reset(&rifleScript.gameObject());
    aimAt(kBody);
    step();

    // Two fingers on the button ask twice a frame; the rifle's own timer keeps its rate.
    press(1);
    press(2);
    step();
    EXPECT_EQ(counter->fires, 2);
    stepGameSeconds(2.1);
    release(2);
    EXPECT_EQ(count("Sniper_Gun_Firing"), 1);
    EXPECT_EQ(count("Machine_Gun_Firing"), 0);
    // One rifle bullet kills a soldier whose health the test leaves alone, where the machine gun
    // takes one point per hit.
    EXPECT_TRUE(s.isDestroyed);
    EXPECT_EQ(journal, (std::vector<std::string>{"Sniper_Gun_Firing", "soldier", "HideHUDLayer"}));
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    // The last finger goes up before time runs on, so the kill view ends without another shot.
    release(1);
    stepGameSeconds(2.0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(count("ShowHUDLayer"), 1);
}

class MiniGunRotationTest : public weapontest::WeaponFixture {
protected:
    MiniGunRotation& gun() {
        tw::GameObject* o = scene().createObject("MiniGun");
        tw::GameObject* barrels = scene().createObject("Barrels", &o->transform());
        auto* g = o->addComponent<MiniGunRotation>();
        g->Barrels.reset(barrels);
        g->HudCamera.reset(&hudCamera());
        for (const char* name : {"Shells", "Flash"}) {
            tw::GameObject* fx = scene().createObject(name, &o->transform());
            auto* p = fx->addComponent<tw::ParticleSystem>();
            // With the effects silent at the start, a later isPlaying() can only be the script's
            // doing.
            p->playOnAwake = false;
            p->stop(); // it woke playing
            (std::string(name) == "Shells" ? g->FxShells : g->FxMuzzle).reset(p);
        }
        return *g;
    }
    float barrelTurn(const glm::quat& before, const MiniGunRotation& g) {
        // The rotation from the earlier pose to the present one, as an angle without direction;
        // the axis needs a check of its own.
        return glm::degrees(glm::angle(glm::inverse(before) * g.Barrels->transform().localRotation()));
    }
};

TEST_F(MiniGunRotationTest, TheBarrelsSpinUpInTwoSecondsOfHoldingAndDownAtTheSameRate) {
    MiniGunRotation& g = gun();
    Constants::isMachineGun = false; // the spin follows the button alone
    step();
    press(1);
    stepGameSeconds(1.0);
    EXPECT_NEAR(g.spinUpLevel(), 1.0f, 1.5f / 60.0f);
    // The turn per frame grows with the level: at level 1 of 2 it is half of 1500 / 60, that is
    // 12.5 degrees.
    EXPECT_NEAR(g.lastTurn(), g.spinUpLevel() / 2.0f * 1500.0f / 60.0f, 1e-3f);
    EXPECT_FALSE(g.effectsPlaying());
    EXPECT_FALSE(g.FxMuzzle->isPlaying());

    // Released at 1 s: 1 s to stop.
    release(1);
    step(2);
    // With the two frames above about 0.93 s have passed, just short of the second needed; the
    // next 0.15 s goes beyond it.
    stepGameSeconds(0.9);
    EXPECT_GT(g.spinUpLevel(), 0.0f);
    stepGameSeconds(0.15);
    // Exactly zero, though more time has passed than was needed: the level stops at 0 and does not
    // go negative.
    EXPECT_EQ(g.spinUpLevel(), 0.0f);
    glm::quat resting = g.Barrels->transform().localRotation();
    step();
    EXPECT_EQ(barrelTurn(resting, g), 0.0f);

    // Held on: full spin after 2 s, then the shells and the flash; each frame turns 1500 x frame time degrees.
    press(1);
    stepGameSeconds(1.95);
    EXPECT_FALSE(g.effectsPlaying());
    stepGameSeconds(0.1);
    // After 2.05 s of holding the level is still 2, its upper limit.
    EXPECT_FLOAT_EQ(g.spinUpLevel(), 2.0f);
    EXPECT_TRUE(g.effectsPlaying());
    EXPECT_TRUE(g.FxShells->isPlaying());
    EXPECT_TRUE(g.FxMuzzle->isPlaying());
    const glm::quat before = g.Barrels->transform().localRotation();
    step();
    EXPECT_NEAR(barrelTurn(before, g), 25.0f, 0.01f);
    // A turn about z leaves the z axis where it is, while a turn about x or y would tilt it and
    // lower the dot product.
    EXPECT_GT(glm::dot(g.Barrels->transform().localRotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.9999f)
        << "about the barrels' own z";

    // The effects stop at the first frame without the button.
    release(1);
    step(2);
    EXPECT_FALSE(g.effectsPlaying());
    EXPECT_FALSE(g.FxShells->isEmitting());
    // Two frames cost about 0.03 of the level, so the effects end long before the barrels stand
    // still.
    EXPECT_GT(g.spinUpLevel(), 1.9f);
}

} // namespace
