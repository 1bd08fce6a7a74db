// The missile launchers: the lock-on by tag of the centre ray, the naval post's crosshair colours, its
// gun/missile dispatch and the two rate gates, and the rail missile's ignition.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "core/Constants.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/gui/UIImage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/LauncherMissile.h"
#include "weapons/MissileLauncher.h"
#include "weapons/MissileLauncherScriptInZoom.h"
#include "weapons/MissileTrajectory.h"

namespace {

// Sets up two launchers that look through the main camera, a naval post switching between gun and
// missiles and a plain launcher with missiles only, and a rail missile that is ignited by a call.
// Targets are tagged boxes put under the centre ray. The lock is tested by direct calls of
// FireOneShot, which need no waiting, while the rates are tested by holding a touch over several
// intervals. Constants::isMachineGunSelected decides what the naval post fires and must be set
// before the touch.
constexpr glm::vec3 kAhead{0, 1.5f, 40}; // straight ahead of the main camera

// Notes "SetMoveEnable" and its argument.
class MoveEnableCounter : public tw::Behaviour {
public:
    int calls = 0;
    // The argument of the latest call; it means something only once calls is above zero.
    bool last = false;
    void SetMoveEnable(bool on) {
        ++calls;
        last = on;
    }
};

class MissileLaunchersTest : public weapontest::WeaponFixture {
protected:
    MissileLaunchersTest() {
        // Makes the message "SetMoveEnable" reach the counter when it is sent by name.
        engine().registry().add<MoveEnableCounter>("MoveEnableCounter")
            .message("SetMoveEnable", &MoveEnableCounter::SetMoveEnable);
        tw::GameObject* front = scene().createObject("FrontViewCamera");
        // Missiles take their heading from the object of this name when they start. The camera
        // itself stays off, as only its transform is needed.
        front->addComponent<tw::Camera>()->setEnabled(false);
    }

    /// The naval post "NavalPost" (with a collider of its own), aiming and testing through the main camera.
    MissileLauncherScriptInZoom& naval() {
        // Returns the standing post if there is one; a test that wants fresh gates destroys
        // "NavalPost" first.
        if (tw::GameObject* o = scene().find("NavalPost"))
            return *o->getComponent<MissileLauncherScriptInZoom>();
        tw::GameObject* o = scene().createObject("NavalPost");
        // Needed for the check that a new missile ignores the collider of the post it came from.
        o->addComponent<tw::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        tw::GameObject* spawn = scene().createObject("Spawn", &mainCamera().transform());
        spawn->transform().setLocalPosition({0, -0.5f, 0.2f});
        tw::GameObject* crosshair = scene().createObject("CrossHair");
        // Neither of the two colours the post sets, so a crosshair it has left alone can be told
        // from one it has changed.
        crosshair->addComponent<tw::UIImage>()->sprite = {"crosshair_white"};
        auto* m = o->addComponent<MissileLauncherScriptInZoom>();
        m->missile = prefab("Missile");
        m->HUDCamera.reset(&hudCamera());
        m->prefab_timer = prefab("Timer");
        m->PlayerCamera.reset(&mainCamera());
        m->MachineGunCamera.reset(&mainCamera());
        m->SpawnPosition.reset(spawn);
        // Bullets and missiles leave from the same point, which hangs on the camera and turns with
        // the aim.
        m->MachineGunSpawnPosition.reset(spawn);
        m->Bullet = prefab("MachineGunBullet");
        m->CrossHairImage.reset(crosshair);
        m->CrossHairRed = {"crosshair_red"};
        m->CrossHairGreen = {"crosshair_green"};
        m->Muzzle1.reset(scene().createObject("Muzzle1"));
        m->Muzzle2.reset(scene().createObject("Muzzle2"));
        return *m;
    }
    MissileLauncher& plain() {
        // Unlike naval(), every call builds another launcher.
        tw::GameObject* o = scene().createObject("PlainLauncher");
        auto* m = o->addComponent<MissileLauncher>();
        m->missile = prefab("Missile");
        m->HUDCamera.reset(&hudCamera());
        m->prefab_timer = prefab("Timer");
        m->PlayerCamera.reset(&mainCamera());
        m->SpawnPosition.reset(scene().createObject("PlainSpawn"));
        return *m;
    }
    /// A box ahead of the camera tagged `tag`, as part "Hull" of the root "Target".
    tw::GameObject& target(const std::string& tag) {
        tw::GameObject* root = scene().createObject("Target");
        root->transform().setPosition(kAhead);
        tw::GameObject* hull = scene().createObject("Hull", &root->transform());
        hull->setTag(tag);
        // Wide enough to cover the centre ray. The box is centred at z = 40 and 2 deep, so its
        // near face is at z = 39.
        hull->addComponent<tw::BoxCollider>()->size = {6, 6, 2};
        // The part is returned and not the root, because the lock is compared with the part. To
        // remove the whole target a caller has to destroy its parent.
        return *hull;
    }
    tw::GameObject* lockedOn(tw::GameObject* missile) {
        return missile ? missile->getComponent<MissileTrajectory>()->Target.get() : nullptr;
    }
    std::string crosshair() { return scene().find("CrossHair")->getComponent<tw::UIImage>()->sprite.name; }
};

TEST_F(MissileLaunchersTest, TheMissileLocksOnlyOnTheKindsItsLauncherKnows) {
    struct Case {
        const char* tag;
        bool naval; // the naval post locks
        bool plain; // the plain launcher locks
    } cases[] = {{"FishingBoat", true, false}, {"NavyShip", true, false}, {"RescueBoat", true, false},
                 {"WoodenBoat", true, false},  {"Yacht", true, false},    {"Heli", true, false},
                 {"EnemyFighter", false, true}, {"EnemyHeli", false, false}, {"water", false, false}};
    MissileLauncherScriptInZoom& post = naval();
    MissileLauncher& launcher = plain();
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tw::GameObject& hull = target(c.tag);
        // Called directly, so no row has to wait out the 2 s gate. No frame runs inside the loop
        // either, so the missiles never fly.
        post.FireOneShot();
        launcher.FireOneShot();
        EXPECT_EQ(lockedOn(post.lastLaunched()), c.naval ? &hull : nullptr) << "the struck part itself";
        EXPECT_EQ(lockedOn(launcher.lastLaunched()), c.plain ? &hull : nullptr);
        // Cleared away before the next row, so that nothing but the new box lies under the centre
        // ray.
        scene().destroyImmediate(post.lastLaunched());
        scene().destroyImmediate(launcher.lastLaunched());
        scene().destroyImmediate(hull.transform().parent() ? &hull.transform().parent()->gameObject() : &hull);
    }
    // Nothing under the centre: no target.
    post.FireOneShot();
    EXPECT_EQ(lockedOn(post.lastLaunched()), nullptr);
    // Nine rows and the shot at nothing make 10. The plain launcher fired nine times in between
    // and added no sound.
    EXPECT_EQ(count("Missile_Launch"), int(std::size(cases)) + 1) << "the naval post sounds each launch";

    // The new missile does not collide with its own post.
    tw::Collider* own = post.gameObject().getComponent<tw::Collider>();
    tw::Collider* its = post.lastLaunched()->getComponent<tw::Collider>();
    EXPECT_TRUE(tw::Physics::getIgnoreCollision(*own, *its));
}

TEST_F(MissileLaunchersTest, TheCrosshairIsRedOverATargetGreenOverNothingAndUnchangedOverAnythingElse) {
    naval();
    // Each row starts from the sprite the previous one left: "water" follows red and stays red,
    // "EnemyHeli" follows green and stays green. Reordering the rows changes what they should
    // expect.
    struct Step {
        const char* tag; // under the centre; nullptr for nothing
        const char* want;
    } steps[] = {{"Untagged", "crosshair_white"}, {"Yacht", "crosshair_red"},      {"water", "crosshair_red"},
                 {nullptr, "crosshair_green"},    {"EnemyHeli", "crosshair_green"}, {"Heli", "crosshair_red"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tag ? s.tag : "nothing");
        tw::GameObject* hull = s.tag ? &target(s.tag) : nullptr;
        step();
        EXPECT_EQ(crosshair(), s.want);
        if (hull)
            scene().destroyImmediate(&hull->transform().parent()->gameObject());
    }
}

TEST_F(MissileLaunchersTest, AHeldButtonFiresTheSelectedWeaponAtItsOwnRate) {
    struct Case {
        bool gun;
        const char* sound;
        double interval;
    } cases[] = {{true, "Machine_Gun_Firing", 0.2}, {false, "Missile_Launch", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // The second row would otherwise count the shots of the first and find the wrong weapon in
        // the journal.
        journal.clear();
        times.clear();
        Constants::isMachineGunSelected = c.gun;
        naval();
        step();
        const double created = engine().time().time();
        press(1);
        // Four and a half intervals leave room for four shots, each a frame late, but not for a
        // fifth: for the gun 0.9 s, with the fourth due at 0.8 s and the fifth at 1.0 s.
        stepGameSeconds(c.interval * 4.5);
        release(1);
        step();
        const std::vector<double>& shots = times[c.sound];
        ASSERT_EQ(shots.size(), 4u);
        EXPECT_GE(shots[0] - created, c.interval - 1e-4) << "none in the post's first interval";
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_NEAR(shots[i] - shots[i - 1], c.interval, 1.5 / 60.0);
        EXPECT_EQ(count(c.gun ? "Missile_Launch" : "Machine_Gun_Firing"), 0) << "only the selected weapon";
        // The next row gets a new post, whose first interval starts afresh.
        scene().destroyImmediate(scene().find("NavalPost"));
    }
}

TEST_F(MissileLaunchersTest, ThePlainLauncherFiresEveryTwoSecondsWhileItsButtonIsHeldAndSilently) {
    plain();
    step();
    press(1);
    // Nine seconds, with launches due at about 2, 4, 6 and 8 s.
    stepGameSeconds(2.0 * 4.5);
    release(1);
    stepGameSeconds(3.0);
    // Counts the missiles present, which works because the first is still flying 9 s after its
    // launch.
    EXPECT_EQ(countNamed("Missile"), 4) << "one per 2 s of the hold, none in the launcher's first interval";
    EXPECT_EQ(count("Missile_Launch"), 0);
}

TEST_F(MissileLaunchersTest, TheGunFlashesShowOnAShotAndGoOutOnARefusedRequest) {
    MissileLauncherScriptInZoom& post = naval();
    step();
    EXPECT_FALSE(scene().findAny("Muzzle1")->activeSelf()) << "hidden at the start";
    // Just past the 0.2 s gate, which also holds back the first shot after the start.
    stepGameSeconds(0.25);
    post.MachineGunFire();
    EXPECT_TRUE(scene().findAny("Muzzle1")->activeSelf());
    EXPECT_TRUE(scene().findAny("Muzzle2")->activeSelf());
    EXPECT_EQ(post.lastLaunched()->name(), "MachineGunBullet");
    // Comes in the same frame as the accepted shot. A refused request is what puts the flashes
    // out, so they do not need a timer.
    post.MachineGunFire(); // refused by the 0.2 s gate
    EXPECT_FALSE(scene().findAny("Muzzle1")->activeSelf());
    EXPECT_FALSE(scene().findAny("Muzzle2")->activeSelf());
}

TEST_F(MissileLaunchersTest, TheRailMissileIgnitesOnceAndIsToldToMoveAfterItsDelay) {
    // The ignition script is handed no timer template, unlike the launchers, so a live timer is
    // placed in the scene under its plain name.
    tw::GameObject* timer = scene().instantiate(*prefab("Timer").get(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    timer->setName("Timer");
    tw::GameObject* rail = scene().createObject("Rail");
    rail->transform().setPosition({0, 2, 0});
    tw::GameObject* m = scene().createObject("RailMissile", &rail->transform());
    // Local to the rail: 2 + 1 puts the missile at a world height of 3, which it must keep when it
    // leaves its parent.
    m->transform().setLocalPosition({0, 1, 0});
    tw::GameObject* smoke = scene().createObject("Smoke", &m->transform());
    auto* particles = smoke->addComponent<tw::ParticleSystem>();
    auto* counter = m->addComponent<MoveEnableCounter>();
    auto* ignition = m->addComponent<LauncherMissile>();
    ignition->Smoke.reset(smoke);
    ignition->timerDuration = 1.5f;
    step();
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_EQ(particles->startSpeed, 0.0f);
    // Longer than the 1.5 s delay, so the delay plainly counts from StartIgnition and not from the
    // creation.
    stepGameSeconds(2.0);
    EXPECT_EQ(m->transform().parent(), &rail->transform()) << "on the rail until ignition";
    EXPECT_EQ(counter->calls, 0);

    ignition->StartIgnition();
    EXPECT_EQ(m->transform().parent(), nullptr);
    EXPECT_NEAR(m->transform().position().y, 3.0f, 1e-5f) << "it stays where it stood";
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_EQ(particles->startSpeed, -15.0f);
    stepGameSeconds(0.75);
    ignition->StartIgnition(); // a second call starts nothing anew
    // 1.55 s after the first call but only 0.8 s after the second: had the second restarted the
    // delay, the count would still be 0.
    stepGameSeconds(0.8);
    EXPECT_EQ(counter->calls, 1) << "1.5 s after the first call";
    EXPECT_TRUE(counter->last);
    EXPECT_EQ(particles->startSpeed, -1.0f);
    stepGameSeconds(3.0);
    EXPECT_EQ(counter->calls, 1) << "once";
}

} // namespace
