// The sniper rifle and its head-shot bullet, through the "Fire" message, the scope camera's ray and the
// tags of the game's soldier, drum and effect prefabs.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "WeaponFixture.h"
#include "core/Constants.h"
#include "core/Timer.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "weapons/GunFireScriptSniper.h"
#include "weapons/PoliceBoatSelection.h"
#include "weapons/SniperBulletScript.h"
#include "wildlife/Way_Points.h"

namespace {

// The three points share x 0 and z 30, so they differ only in height: the soldier stands at the
// first, and aiming at the second or third picks a body or a head shot.
constexpr glm::vec3 kSoldierFeet{0, 0, 30};
constexpr glm::vec3 kBody{0, 1.2f, 30};  // middle of the body hit box
constexpr glm::vec3 kHead{0, 1.75f, 30}; // middle of the head

// The tests judge a shot by what it leaves behind. The journal holds named entries in the order
// they happened, count tells how many there are of one name, times gives the game time of each,
// and findNamed and countNamed look at the objects in the scene.
class GunFireScriptSniperTest : public weapontest::WeaponFixture {
protected:
    /// The rifle, started and past its first 2 s interval, so the next request shoots.
    GunFireScriptSniper& readyRifle() {
        GunFireScriptSniper& g = rifle();
        // The interval runs from the rifle's first frame, so that frame has to pass before the
        // wait begins.
        step();
        stepGameSeconds(GunFireScriptSniper::kFireInterval);
        return g;
    }
    /// One fire request, as the machine-gun post sends it while a finger rests on the fire button.
    void pullTrigger() { scene().find("SniperGun")->sendMessage("Fire"); }
    /// Steps until the entry shows up in the journal (at most `seconds` of game time); true if it did.
    bool stepUntil(const std::string& entry, double seconds) {
        // The deadline is in game time, so it stretches with slow motion. An entry already in the
        // journal returns true without a step.
        const double end = engine().time().time() + seconds;
        while (count(entry) == 0 && engine().time().time() < end)
            step();
        // Counted again, because the entry may have come in the last step before the deadline.
        return count(entry) > 0;
    }
};

TEST_F(GunFireScriptSniperTest, TheFirstShotComesTwoSecondsAfterCreationThenOneEveryTwoSeconds) {
    GunFireScriptSniper& g = rifle();
    auto* anim = g.gameObject().addComponent<tw::Animation>();
    anim->clips = {{"soldier/fire"}, {"soldier/walk"}, {"soldier/idle"}};
    anim->playAutomatically = false;
    g.Anim.Shoot = {"soldier/fire"};
    g.Anim.Bolt = {"soldier/walk"};
    g.Anim.Idle = {"soldier/idle"};
    aimAt({0, 0, 20});
    step(); // the rifle starts its timer
    const double created = engine().time().time();

    // Requests in every frame, as while the button is held: the Shoot clip each time, a shot every 2 s.
    pullTrigger();
    step();
    EXPECT_TRUE(anim->isPlaying("soldier/fire")) << "a refused request still plays Shoot";
    while (engine().time().time() < created + 5.0) {
        pullTrigger();
        step();
    }
    const std::vector<double>& shots = times["Sniper_Gun_Firing"];
    // Shots fall about 2 and 4 s after creation; a third would be due at 6 s, after the loop has
    // ended.
    ASSERT_EQ(shots.size(), 2u);
    // The 1e-4 forgives rounding in the summed frame times. The upper limit allows a frame and a
    // half, since a shot can only happen on a frame with a request.
    EXPECT_GE(shots[0] - created, 2.0 - 1e-4);
    EXPECT_LT(shots[0] - created, 2.0 + 1.5 / 60.0);
    EXPECT_GE(shots[1] - shots[0], 2.0 - 1e-4);
    EXPECT_LT(shots[1] - shots[0], 2.0 + 1.5 / 60.0);

    // One request that shoots, then none: the bolt action comes 1 s of game time later.
    stepGameSeconds(2.0);
    // The shot happens inside the message call itself, so the count is 3 before any further frame.
    pullTrigger();
    ASSERT_EQ(count("Sniper_Gun_Firing"), 3);
    // The two waits end at 0.95 and 1.05 s, on either side of the 1 s delay.
    stepGameSeconds(0.95);
    EXPECT_FALSE(anim->isPlaying("soldier/walk"));
    stepGameSeconds(0.1);
    EXPECT_TRUE(anim->isPlaying("soldier/walk")) << "Bolt 1 s after the shot";
}

TEST_F(GunFireScriptSniperTest, ABodyShotAlertsEverySoldierStartsSlowMotionAndKillsAtTen) {
    // The bystander stands well off the line of fire, so only the alert can reach it.
    NavmeshAgentScript& target = islandSoldier(kSoldierFeet);
    NavmeshAgentScript& bystander = islandSoldier({15, 0, 60});
    GunFireScriptSniper& g = readyRifle();
    aimAt(kBody);
    pullTrigger();

    ASSERT_EQ(count("Sniper_Gun_Firing"), 1);
    EXPECT_TRUE(target.HitAPlayer);
    EXPECT_TRUE(bystander.HitAPlayer) << "every island soldier is alerted";
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    EXPECT_TRUE(Constants::isGameSlow);
    EXPECT_LE(target.SoldierHealth, 0.0f);
    EXPECT_TRUE(target.isDestroyed);
    // Comparing the whole journal also fails on an extra entry or another order, and a head shot
    // would have added its own entry before the kill.
    EXPECT_EQ(journal, (std::vector<std::string>{"Sniper_Gun_Firing", "soldier", "HideHUDLayer"}))
        << "one kill, not by head shot";

    // Blood at the hit point for 0.3 s; two decals with the rifle's rotation for 3 s.
    tw::GameObject* blood = findNamed("BloodSplat");
    ASSERT_NE(blood, nullptr);
    // The ray stops at the front of the hit box while kBody is its middle, hence the tolerance.
    EXPECT_LT(glm::distance(blood->transform().position(), kBody), 0.2f);
    ASSERT_EQ(countNamed("BulletHole"), 1);
    ASSERT_EQ(countNamed("BulletDust"), 1);
    EXPECT_LT(glm::distance(findNamed("BulletHole")->transform().position(), kBody), 0.2f);
    const glm::quat rifleRotation = g.transform().rotation();
    // abs makes q and -q count as the same rotation.
    EXPECT_GT(std::abs(glm::dot(findNamed("BulletHole")->transform().rotation(), rifleRotation)), 0.9999f);
    EXPECT_GT(std::abs(glm::dot(findNamed("BulletDust")->transform().rotation(), rifleRotation)), 0.9999f);
    // The waits add up from the hit: 0.25 and 0.35 s lie round the splat's 0.3 s, 1.95 and 2.05 s
    // round the removal and the end of slow motion at 2 s, and 3.05 s is past the decals' 3 s.
    stepGameSeconds(0.25);
    EXPECT_EQ(countNamed("BloodSplat"), 1);
    stepGameSeconds(0.1);
    EXPECT_EQ(countNamed("BloodSplat"), 0);

    // Removed 2 s of game time after its death; the slow motion ends 2 s after the hit.
    stepGameSeconds(1.6);
    EXPECT_NE(findNamed("IslandEnemy"), nullptr);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    EXPECT_EQ(count("ShowHUDLayer"), 0);
    stepGameSeconds(0.1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(Constants::isGameSlow);
    EXPECT_EQ(count("ShowHUDLayer"), 1);
    EXPECT_EQ(countNamed("IslandEnemy"), 1) << "only the bystander is left";
    EXPECT_EQ(countNamed("BulletHole"), 1);
    stepGameSeconds(1.0);
    EXPECT_EQ(countNamed("BulletHole"), 0);
    EXPECT_EQ(countNamed("BulletDust"), 0);
    // Still one, so neither the removal nor the time after it reported the death again.
    EXPECT_EQ(count("soldier"), 1);
}

TEST_F(GunFireScriptSniperTest, AKillNeedsTheHealthAtOrBelowTenAndASoldierNotYetMarkedDead) {
    // A body shot takes 10 in every case, so healthAfter is health minus 10. A soldier with 10
    // falls to 0 and is reported, one with 10.5 keeps 0.5 and lives, and one already marked dead
    // falls to -5 without a report.
    struct Case {
        float health;
        bool alreadyDead;
        bool reported;
        float healthAfter;
    } cases[] = {{10.0f, false, true, 0.0f},
                 {3.0f, false, true, -7.0f},
                 {10.5f, false, false, 0.5f},
                 {5.0f, true, false, -5.0f}}; // killed by another weapon: it loses health, nothing more
    readyRifle();
    aimAt(kBody);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // Emptied so that the counts below belong to this case alone.
        journal.clear();
        NavmeshAgentScript& s = islandSoldier(kSoldierFeet);
        step(); // it starts alive
        s.SoldierHealth = c.health;
        s.isDestroyed = c.alreadyDead;
        // Called directly, FireOneShot shoots at once; a request through the Fire message would be
        // subject to the two-second interval.
        scene().find("SniperGun")->getComponent<GunFireScriptSniper>()->FireOneShot();
        EXPECT_FLOAT_EQ(s.SoldierHealth, c.healthAfter);
        EXPECT_EQ(deathMessages(s.gameObject()), c.reported ? 1 : 0);
        EXPECT_EQ(count("soldier"), c.reported ? 1 : 0);
        EXPECT_FLOAT_EQ(timeScale(), 0.3f) << "every body hit starts the slow motion";
        // Long enough for the removal and for the slow motion to end, so the next case starts at
        // normal speed and its 0.3 must come from its own hit.
        stepGameSeconds(2.1);
        EXPECT_EQ(findNamed("IslandEnemy") == nullptr, c.reported) << "the rifle removes only what it killed";
        // A soldier that was not killed here is still standing, and would share the spot with the
        // next case's soldier.
        scene().destroyImmediate(findNamed("IslandEnemy"));
    }
}

TEST_F(GunFireScriptSniperTest, ASecondHitDuringSlowMotionRunsASecondSlowMotionEnd) {
    NavmeshAgentScript& first = islandSoldier(kSoldierFeet);
    NavmeshAgentScript& second = islandSoldier({-3, 0, 30});
    // With 20 the second soldier survives the hit, so the single kill counted at the end is the
    // first one's.
    second.SoldierHealth = 20.0f;
    GunFireScriptSniper& g = readyRifle();
    aimAt(kBody);
    g.FireOneShot();
    ASSERT_TRUE(first.isDestroyed);
    stepGameSeconds(1.0);
    aimAt({-3, 1.2f, 30});
    g.FireOneShot(); // as a second rifle would, 1 s of game time later
    EXPECT_FLOAT_EQ(second.SoldierHealth, 10.0f);
    EXPECT_FALSE(second.isDestroyed);

    // Counted from the first hit, the second comes at 1 s. The checks fall at 1.95, 2.05 and 3.05
    // s, round the first end at 2 s and just past the second at 3 s.
    stepGameSeconds(0.95);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    stepGameSeconds(0.1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the first run to end restores normal speed";
    EXPECT_EQ(count("ShowHUDLayer"), 1);
    stepGameSeconds(1.0);
    EXPECT_EQ(count("ShowHUDLayer"), 2) << "the second run repeats the same steps";
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(count("soldier"), 1);
}

TEST_F(GunFireScriptSniperTest, AHeadShotFreezesTheSoldierThenTheBulletKillsItAsAHeadShot) {
    NavmeshAgentScript& s = islandSoldier(kSoldierFeet);
    readyRifle();
    step();
    aimAt(kHead);
    pullTrigger();

    // Frozen, unhurt, and no slow motion before the bullet arrives.
    EXPECT_TRUE(s.isHeadShotBulletHit);
    EXPECT_TRUE(s.StopForHeadShot);
    EXPECT_FALSE(s.ismoving);
    EXPECT_FALSE(s.isrunning);
    EXPECT_FALSE(s.MovementTimer->isStarted);
    EXPECT_FALSE(s.RunningTimer->isStarted);
    // The head hit takes no health: the kill is left to the bullet, which is why slow motion,
    // blood and the death wait for its impact.
    EXPECT_FLOAT_EQ(s.SoldierHealth, 10.0f);
    EXPECT_FALSE(s.isDestroyed);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(countNamed("BloodSplat"), 0);
    tw::GameObject* bullet = findNamed("SniperBullet");
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 endPoint = bullet->getComponent<SniperBulletScript>()->endPoint;
    // The end point is where the ray met the surface of the head, not its middle.
    EXPECT_LT(glm::distance(endPoint, kHead), 0.25f);
    EXPECT_GT(glm::dot(bullet->transform().forward(), glm::normalize(endPoint - bullet->transform().position())),
              0.9999f)
        << "launched facing the struck point";
    EXPECT_EQ(countNamed("BulletHole"), 1) << "an enemy hit leaves decals too";

    // A long frame: the flight covers 90 x frame time, the model's spin is 15 degrees whatever the frame.
    const double fired = engine().time().time();
    tw::GameObject& model = *bullet->getComponent<SniperBulletScript>()->BulletModel;
    const glm::quat spin = model.transform().localRotation();
    const glm::vec3 from = bullet->transform().position();
    // Twice the usual frame of 1/60 s, in which the bullet would cover 1.5 units. The 3 units here
    // show that distance follows the frame time.
    step(1, 1.0 / 30.0);
    EXPECT_NEAR(glm::distance(bullet->transform().position(), from), 3.0f, 1e-3f);
    // Multiplying by the inverse of the old rotation leaves only what this frame added.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(spin) * model.transform().localRotation())), 15.0f, 1e-3f);
    EXPECT_GT(glm::dot(model.transform().localRotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.9999f)
        << "about its own forward axis";

    // 30 units at 90 units per second.
    ASSERT_TRUE(stepUntil("soldier", 2.0)) << "the bullet reaches the soldier's root collider";
    // The whole way would take 30 / 90 = 0.33 s; the lower limit is smaller because the bullet can
    // meet the collider before its middle.
    EXPECT_GT(engine().time().time() - fired, 0.25);
    // The head shot is announced before the kill, and the HUD goes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"Sniper_Gun_Firing", "headshot", "soldier", "HideHUDLayer"}));
    EXPECT_TRUE(s.isHeadShot);
    EXPECT_TRUE(s.isDestroyed);
    EXPECT_EQ(findNamed("SniperBullet"), nullptr);
    EXPECT_EQ(countNamed("BloodSplat"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    EXPECT_TRUE(Constants::isGameSlow);
    // The two seconds run from the impact, not from the shot.
    stepGameSeconds(2.05);
    EXPECT_EQ(findNamed("IslandEnemy"), nullptr);
    EXPECT_EQ(count("ShowHUDLayer"), 1);
    EXPECT_EQ(count("soldier"), 1);
}

TEST_F(GunFireScriptSniperTest, ABulletStrikingASoldierAlreadyDeadStillBleedsSlowsAndEnds) {
    NavmeshAgentScript& s = islandSoldier(kSoldierFeet);
    GunFireScriptSniper& g = readyRifle();
    aimAt(kHead);
    g.FireOneShot();
    // Set between shot and impact, so the bullet has to look at the mark when it strikes, not when
    // it is launched. It then sends no death message and does not mark a head shot.
    s.isDestroyed = true; // killed by something else while the bullet flies
    const double end = engine().time().time() + 2.0;
    while (findNamed("SniperBullet") && engine().time().time() < end)
        step();
    EXPECT_EQ(findNamed("SniperBullet"), nullptr);
    EXPECT_EQ(deathMessages(s.gameObject()), 0);
    EXPECT_FALSE(s.isHeadShot);
    EXPECT_EQ(countNamed("BloodSplat"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
    // Past the 2 s after which a soldier killed by the bullet would have been removed.
    stepGameSeconds(2.5);
    EXPECT_NE(findNamed("IslandEnemy"), nullptr) << "the bullet removes only what it killed";
}

TEST_F(GunFireScriptSniperTest, AHeadShotBulletRestsOnItsEndPointAndOneWithoutAnEndPointStays) {
    // At height 400 there is nothing for either bullet to strike, so only the end point decides
    // how they move.
    tw::GameObject& idle = spawn("SniperBullet", {3, 400, 0});
    tw::GameObject& flying = spawn("SniperBullet", {0, 400, 0});
    // Chosen not to be a whole number of steps: at 1.5 units a frame, six frames reach 9 and a
    // seventh would overshoot to 10.5, so the bullet must shorten its last step.
    flying.getComponent<SniperBulletScript>()->endPoint = {0, 400, 10.05f};
    step(30);
    EXPECT_EQ(idle.transform().position(), glm::vec3(3, 400, 0)) << "endPoint still zero: it does not move";
    EXPECT_EQ(flying.transform().position(), glm::vec3(0, 400, 10.05f)) << "stops exactly on the point";
    step(30);
    EXPECT_EQ(flying.transform().position(), glm::vec3(0, 400, 10.05f));
    EXPECT_NE(findNamed("SniperBullet"), nullptr) << "no lifetime of its own";
}

TEST_F(GunFireScriptSniperTest, ABoatSoldiersHeadShotHaltsTheBoatUntilTheBulletStrikes) {
    BoatEnemyAIscript& s = boatSoldier({0, 0, 40});
    // The soldier is a child of the boat and the route follower sits on the boat, so halting means
    // switching off a component on the parent.
    tw::GameObject& boat = s.gameObject().transform().parent()->gameObject();
    Way_Points& follower = *boat.getComponent<Way_Points>();
    GunFireScriptSniper& g = readyRifle();
    const glm::vec3 head = s.gameObject().transform().find("Head")->position() + glm::vec3(0, 0.15f, 0);
    aimAt(head);
    g.FireOneShot();
    EXPECT_FALSE(follower.enabled()) << "the boat halts";
    const glm::vec3 halted = boat.transform().position();
    // The position is compared before each step and the loop stops once the kill is in the
    // journal, because the boat may move again from the impact on. Forty units at 90 a second take
    // about 27 frames, well within 120.
    for (int frame = 0; frame < 120 && count("soldier") == 0; ++frame) {
        EXPECT_EQ(glm::distance(boat.transform().position(), halted), 0.0f) << "frame " << frame;
        step();
    }
    ASSERT_EQ(count("soldier"), 1);
    EXPECT_TRUE(follower.enabled()) << "and sails on after the impact";
    EXPECT_EQ(journal, (std::vector<std::string>{"Sniper_Gun_Firing", "headshot", "soldier", "HideHUDLayer"}));
    EXPECT_TRUE(s.isHeadShot);
    stepGameSeconds(2.05);
    EXPECT_EQ(findNamed("BoatEnemy"), nullptr) << "the soldier is removed";
    EXPECT_NE(findNamed("EnemyBoat"), nullptr) << "the boat stays";
    // The distance shows that the follower really moves the boat again and is not merely enabled.
    EXPECT_GT(glm::distance(boat.transform().position(), halted), 1.0f);
}

TEST_F(GunFireScriptSniperTest, ABoatSoldiersBodyShotKillsWithoutAlertingTheIsland) {
    BoatEnemyAIscript& s = boatSoldier({0, 0, 40});
    NavmeshAgentScript& islander = islandSoldier({20, 0, 60});
    GunFireScriptSniper& g = readyRifle();
    // Taken from the soldier's own Body child, because its place depends on how it sits in the
    // boat.
    aimAt(s.gameObject().transform().find("Body")->position() + glm::vec3(0, 0.1f, 0));
    g.FireOneShot();
    EXPECT_TRUE(s.isDestroyed);
    // The alert belongs to hits on island soldiers; this one stays unaware although a shot was
    // fired and a soldier died.
    EXPECT_FALSE(islander.HitAPlayer);
    EXPECT_EQ(count("soldier"), 1);
    EXPECT_EQ(count("headshot"), 0);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f);
}

TEST_F(GunFireScriptSniperTest, ADrumBlowsUpWithoutDecalsAndSceneryGetsDecalsOnly) {
    spawn("ExplosiveDrum", {0, 0, 25});
    GunFireScriptSniper& g = readyRifle();
    aimAt({0, 0.45f, 25});
    g.FireOneShot();
    // The drum and its blast are looked at only after a frame has passed.
    step();
    EXPECT_EQ(findNamed("ExplosiveDrum"), nullptr);
    ASSERT_EQ(countNamed("Blast"), 1);
    EXPECT_EQ(countNamed("BulletHole") + countNamed("BulletDust"), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "a drum is no enemy";
    // The blast lasts 2 s: it is there after 1.9 s and gone after 2.05.
    stepGameSeconds(1.9);
    EXPECT_EQ(countNamed("Blast"), 1);
    stepGameSeconds(0.15);
    EXPECT_EQ(countNamed("Blast"), 0);

    // A point at ground level with no soldier or drum in the way, so what is struck is plain
    // scenery.
    aimAt({0, 0, 20});
    g.FireOneShot();
    EXPECT_EQ(countNamed("BulletHole"), 1);
    EXPECT_EQ(countNamed("BulletDust"), 1);
    EXPECT_EQ(countNamed("Blast") + countNamed("BloodSplat"), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The same bracketing for the decals: 2.9 s is inside their 3 s and 3.05 s is past it.
    stepGameSeconds(2.9);
    EXPECT_EQ(countNamed("BulletHole"), 1);
    stepGameSeconds(0.15);
    EXPECT_EQ(countNamed("BulletHole"), 0);
}

TEST_F(GunFireScriptSniperTest, TheScopeOverlayHidesAtAHitOnlyWhileZoomedAndReturnsWithNormalSpeed) {
    GunFireScriptSniper& g = readyRifle();
    tw::GameObject& overlay = *g.SniperviewImage;
    // The rifle and the police car share one overlay here, so a single activeSelf shows the
    // outcome whichever of them switches it.
    policeCar().SniperviewImage.reset(&overlay);
    struct Case {
        bool zoomed;
        glm::vec3 aim;
        // True only when the view is zoomed and the shot strikes a soldier; zoomed scenery leaves
        // the overlay on.
        bool hiddenAtHit;
    } cases[] = {{false, kBody, false}, {true, kBody, true}, {true, kHead, true}, {true, {0, 0, 20}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zoomed ? "zoomed, " : "not zoomed, ") + std::to_string(c.aim.y));
        islandSoldier(kSoldierFeet);
        step();
        Constants::isGameZoom = c.zoomed;
        overlay.setActive(true);
        aimAt(c.aim);
        g.FireOneShot();
        EXPECT_EQ(overlay.activeSelf(), !c.hiddenAtHit);
        // A head shot needs about 0.33 s of flight and then 2 s of slow motion, 2.33 s in all.
        stepGameSeconds(2.5); // the head-shot bullet's impact starts its slow motion a little later
        EXPECT_TRUE(overlay.activeSelf());
        scene().destroyImmediate(findNamed("IslandEnemy")); // null once the rifle has removed it
        scene().destroyImmediate(findNamed("SniperBullet"));
    }
}

TEST_F(GunFireScriptSniperTest, ABrokenSceneLogsAndLeavesTheHitUndone) {
    GunFireScriptSniper& g = readyRifle();
    // The box will carry a soldier's tags but has no soldier above it, so the hit is recognised by
    // its tag and then finds nobody to hurt.
    tw::GameObject* lone = scene().createObject("LoneBox");
    lone->transform().setPosition({0, 1.5f, 20});
    lone->addComponent<tw::BoxCollider>()->size = {1, 1, 1};
    aimAt({0, 1.5f, 20});
    for (const char* tag : {"IslandEnemyBody", "IslandEnemyHead", "BoatEnemyBody", "BoatEnemyHead"}) {
        SCOPED_TRACE(tag);
        lone->setTag(tag);
        // A fresh capture per tag, so a line logged for an earlier tag cannot satisfy this one.
        tw::LogCapture log;
        g.FireOneShot();
        EXPECT_TRUE(log.contains(tag)) << "one line names what was struck";
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(countNamed("SniperBullet") + countNamed("BloodSplat"), 0);
        // At least one, as the shots follow each other without a frame between them and earlier
        // decals are still there.
        EXPECT_GE(countNamed("BulletHole"), 1) << "the decals do not depend on the soldier";
    }

    // Aiming needs the camera, the sound does not. The count of 5 is four tagged shots plus this
    // one.
    mainCamera().setEnabled(false);
    tw::LogCapture log;
    g.FireOneShot();
    EXPECT_TRUE(log.contains("main camera"));
    EXPECT_EQ(count("Sniper_Gun_Firing"), 5) << "the shot sounds, and strikes nothing";
}

TEST_F(GunFireScriptSniperTest, MissingEffectTemplatesAreSaidOnceAndTheHitStillLands) {
    NavmeshAgentScript& s = islandSoldier(kSoldierFeet);
    GunFireScriptSniper& g = readyRifle();
    // Clears all four effect templates while the rifle itself stays intact.
    for (tw::ObjectRef* field : {&g.BloodSplat, &g.BlastEffect, &g.HolesPrefab, &g.HolesPrefab1})
        field->reset(nullptr);
    tw::LogCapture log;
    aimAt(kBody);
    g.FireOneShot();
    EXPECT_TRUE(s.isDestroyed) << "the kill does not depend on the effects";
    // Set 5 units to the side, clear of where the first soldier stood.
    spawn("ExplosiveDrum", {-5, 0, 25});
    step();
    aimAt({-5, 0.45f, 25});
    g.FireOneShot();
    g.FireOneShot();
    step();
    EXPECT_EQ(findNamed("ExplosiveDrum"), nullptr);
    // The third entry carries the extra word because HolesPrefab alone is also the beginning of
    // HolesPrefab1 and would match both lines.
    for (const char* field : {"BloodSplat", "BlastEffect", "HolesPrefab template", "HolesPrefab1"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(log.count(field), 1) << "one line, however many shots";
    }
    EXPECT_EQ(countNamed("BloodSplat") + countNamed("Blast") + countNamed("BulletHole"), 0);
}

} // namespace
