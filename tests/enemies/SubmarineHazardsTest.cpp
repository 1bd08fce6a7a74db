/*
 * Places helicopters, missiles, mines and other moving things in a bare scene, steps it, and
 * checks their motion and what they do to the submarine and the player's health. Explosions and
 * launched missiles are copies of template objects and keep the template's name, so the tests
 * count them by name. Ref handles tell whether an object has been destroyed. Health, the pause
 * flag and the time scale are shared, so the loops that change them set them afresh for each case.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "controls/JoyStickcontrolll.h"
#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/Timer.h"
#include "enemies/CollisionScript.h"
#include "enemies/Gorrila.h"
#include "enemies/HeliFiringScript.h"
#include "enemies/HeliMissileBulletHandler.h"
#include "enemies/HeliMissileLaunchScript.h"
#include "enemies/MineCollisionScript.h"
#include "enemies/SubmarineCollisionWithMines.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "wildlife/Way_Points.h"

namespace tw::test {
namespace {

// The submarine's world in open water: "PlayerPlane" (the submarine, a character controller) and what
// threatens it. The hub's missile and mine lists are noted as "missile" and "mine".
class SubmarineHazardsTest : public GameFixture {
protected:
    SubmarineHazardsTest() : GameFixture(Setup{}) {
        EventBroadcaster::HeliBulletEventMsg.subscribe({*this, &SubmarineHazardsTest::onMissile});
        EventBroadcaster::MineHitCollisionEventMsg.subscribe({*this, &SubmarineHazardsTest::onMine});
        blast = scene().createObject("Blast");
        blast->setActive(false);
    }
    // The events are static and outlast the fixture, so both subscriptions have to be taken back
    // with the same object and method.
    ~SubmarineHazardsTest() override {
        EventBroadcaster::HeliBulletEventMsg.unsubscribe({*this, &SubmarineHazardsTest::onMissile});
        EventBroadcaster::MineHitCollisionEventMsg.unsubscribe({*this, &SubmarineHazardsTest::onMine});
    }
    GameObject* submarine(glm::vec3 at, const char* tag = "Submarine") {
        GameObject* sub = scene().createObject("PlayerPlane");
        sub->setTag(tag);
        sub->transform().setPosition(at);
        auto* cc = sub->addComponent<CharacterController>();
        cc->radius = 1.5f;
        cc->height = 4.0f;
        return sub;
    }
    // A body that the submarine's controller can touch: dynamic, held in place.
    GameObject* anchored(const char* name, const char* tag, glm::vec3 at, float radius) {
        GameObject* o = scene().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<SphereCollider>()->radius = radius;
        auto* rb = o->addComponent<Rigidbody>();
        rb->useGravity = false;
        // Freezing all motion keeps the submarine or the creeper from pushing the body away while
        // a test presses against it.
        rb->constraints = RigidbodyConstraints::FreezeAll;
        return o;
    }
    // Counts the template too, so callers subtract 1 to get the copies. Objects already marked for
    // destruction can still be in the scene's list and are left out.
    int copiesOf(const std::string& name) {
        int n = 0;
        for (const auto& o : scene().objects())
            n += o->name() == name && !o->destroyPending() ? 1 : 0;
        return n;
    }
    void onMissile() { note("missile"); }
    void onMine() { note("mine"); }

    GameObject* blast = nullptr;
};

// Engaging needs a height above 83 and a distance below 1000, both strict: 83.0 and 1000.0 fail,
// while 83.1 and 999 pass. The last case is close, at 50 units, but too deep at 40.
TEST_F(SubmarineHazardsTest, TheMissileHelicopterEngagesOnlyASurfacedSubmarineInRange) {
    struct Case {
        float subHeight;
        float distance;
        bool engaged;
    } cases[] = {{83.0f, 300.0f, false}, {83.1f, 300.0f, true}, {84.0f, 999.0f, true}, {84.0f, 1000.0f, false},
                 {40.0f, 50.0f, false}};
    GameObject* sub = scene().createObject("Sub");
    GameObject* heli = scene().createObject("Heli");
    Way_Points* patrol = heli->addComponent<Way_Points>();
    auto* launcher = heli->addComponent<HeliMissileLaunchScript>();
    auto* eyes = heli->addComponent<HeliFiringScript>();
    eyes->Submarine = sub;
    for (const Case& c : cases) {
        // Both get the same height, so the distance is purely horizontal. Facing +z again each
        // time keeps the heading of an engaged case out of the next one; a turn towards the
        // submarine then shows as forward z going from 1 to -1.
        heli->transform().setPositionAndRotation({0, c.subHeight, 0}, glm::quat(1, 0, 0, 0));
        sub->transform().setPosition({0, c.subHeight, -c.distance}); // behind the helicopter
        step();
        EXPECT_EQ(launcher->isfireActive, c.engaged) << c.subHeight << " at " << c.distance;
        EXPECT_EQ(patrol->enabled(), !c.engaged) << c.subHeight << " at " << c.distance;
        EXPECT_NEAR(heli->transform().forward().z, c.engaged ? -1.0f : 1.0f, 1e-3f) << "faces the submarine when engaged";
    }
}

TEST_F(SubmarineHazardsTest, OneMissileEveryFiveSecondsWhileEngaged) {
    GameObject* timer = scene().createObject("TimerTemplate");
    timer->addComponent<Timer>();
    GameObject* missile = scene().createObject("MissileTemplate");
    missile->setActive(false);
    GameObject* heli = scene().createObject("Heli");
    heli->transform().setRotation(eulerToQuat({0, 30, 0}));
    GameObject* spawn = scene().createObject("Spawn", &heli->transform());
    spawn->transform().setLocalPosition({0, -2, 3});
    auto* launcher = heli->addComponent<HeliMissileLaunchScript>();
    launcher->prefab_timer = timer;
    launcher->missile = missile;
    launcher->SpawnPosition = spawn;
    step();
    launcher->isfireActive = true;
    for (auto [seconds, launched] : {std::pair{4.9, 0}, {5.2, 1}, {9.9, 1}, {10.2, 2}}) {
        // The table holds times since the scene began, so the part already run is subtracted.
        // Missiles are due at about 5 and 10 s, and the checks fall shortly before and after each.
        stepSeconds(seconds - engine().time().time());
        EXPECT_EQ(copiesOf("MissileTemplate") - 1, launched) << "after " << seconds << " s";
    }
    // Held fire through the next interval; the timer runs on, so the next missile leaves at once.
    launcher->isfireActive = false;
    // Runs from 10.2 to 16.2 s, past the shot due at 15 s. A timer that stopped along with the
    // fire would not be ready for the single frame stepped below.
    stepSeconds(6.0);
    EXPECT_EQ(copiesOf("MissileTemplate") - 1, 2);
    launcher->isfireActive = true;
    step();
    EXPECT_EQ(copiesOf("MissileTemplate") - 1, 3);
    for (const auto& o : scene().objects())
        if (o->name() == "MissileTemplate" && o.get() != missile) {
            // The copies carry no script that moves them, so they still stand where they were
            // launched. The 30 degrees are the helicopter's own yaw, which the spawn point
            // inherits as its child.
            EXPECT_TRUE(nearlyEqual(o->transform().position(), spawn->transform().position()));
            EXPECT_NEAR(o->transform().eulerAngles().y, 30.0f, 1e-3f);
        }
}

TEST_F(SubmarineHazardsTest, AMissileHurtsOnlyWhatIsTaggedSubmarine) {
    for (const char* tag : {"Submarine", "Untagged"}) {
        SCOPED_TRACE(tag);
        journal.clear();
        Constants::playerHealth = 100.0f;
        GameObject* sub = submarine({0, 50, 0}, tag);
        GameObject* m = scene().createObject("Missile");
        m->transform().setPosition({30, 60, -40});
        m->addComponent<SphereCollider>()->radius = 0.5f;
        m->addComponent<Rigidbody>()->useGravity = false;
        auto* h = m->addComponent<HeliMissileBulletHandler>();
        h->explosion = blast;
        h->Noise = glm::vec3(0.0f);
        // The handle goes empty when the missile is destroyed, which the raw pointer m cannot
        // show. That is why m is used further down only in the case where the missile survives.
        Ref<GameObject> missile(m);
        stepSeconds(1.5);
        const bool hurt = std::string(tag) == "Submarine";
        EXPECT_EQ(Constants::playerHealth, hurt ? 95.0f : 100.0f);
        EXPECT_EQ(bool(missile), !hurt);
        EXPECT_EQ(count("missile"), hurt ? 1 : 0);
        EXPECT_EQ(copiesOf("Blast") - 1, hurt ? 1 : 0);
        if (!hurt) {
            EXPECT_LT(glm::distance(m->transform().position(), sub->transform().position()), 6.0f)
                << "it keeps pressing on its target";
        }
        scene().destroyImmediate(sub);
        if (GameObject* left = missile.get())
            scene().destroyImmediate(left);
        // With the submarine and the missile gone first, no new explosion can join the one that is
        // running out.
        stepSeconds(6.0); // the explosion goes after 5 s
        EXPECT_EQ(copiesOf("Blast"), 1);
    }
}

TEST_F(SubmarineHazardsTest, AMissileSpeedsUpToItsTopSpeed) {
    GameObject* m = scene().createObject("Missile");
    m->transform().setPosition({0, 100, 0});
    m->addComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* body = m->addComponent<Rigidbody>();
    body->useGravity = false;
    auto* h = m->addComponent<HeliMissileBulletHandler>();
    h->Noise = glm::vec3(0.0f);
    h->Speed = 60.0f;
    h->SpeedMax = 62.0f;
    h->SpeedMult = 1.0f;
    // Speed grows by SpeedMult each second: 60 + 1 = 61 after one second and 62 after two. After
    // four seconds in all it still reads 62, which shows the cap.
    stepSeconds(1.0);
    EXPECT_NEAR(h->Speed, 61.0f, 0.05f);
    EXPECT_NEAR(glm::length(body->velocity()), 61.0f, 0.1f);
    stepSeconds(3.0);
    EXPECT_NEAR(h->Speed, 62.0f, 0.03f);
}

TEST_F(SubmarineHazardsTest, MinesAndSurfaceVesselsBlowTheSubmarineUp) {
    for (const char* tag : {"mine", "NavyShip", "Yacht", "Untagged"}) {
        SCOPED_TRACE(tag);
        journal.clear();
        Constants::playerHealth = 500.0f;
        engine().time().setTimeScale(1.0f);
        GameObject* sub = submarine({0, 50, 0});
        sub->addComponent<SubmarineCollisionWithMines>()->explosion = blast;
        Ref<GameObject> hazard(anchored("Hazard", tag, {0, 50, 10}, 3.0f));
        auto* cc = sub->getComponent<CharacterController>();
        // The surfaces are 10 - 3 - 1.5 = 5.5 units apart, so at 0.25 a frame they meet after
        // about 22 of the 60 frames. The change of time scale marks the blow and ends the loop;
        // the untagged hazard does not cause one, so the submarine presses against it for the
        // rest.
        for (int i = 0; i < 60 && engine().time().timeScale() == 1.0f; ++i) {
            cc->move({0, 0, 0.25f});
            step();
        }
        const bool fatal = std::string(tag) != "Untagged";
        EXPECT_EQ(Constants::playerHealth, fatal ? 0.0f : 500.0f);
        EXPECT_EQ(bool(hazard), !fatal);
        EXPECT_EQ(count("mine"), fatal ? 1 : 0);
        if (fatal) {
            EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);
            EXPECT_EQ(copiesOf("Blast") - 1, 3);
            // At a scale of 0.1 these 1.9 s are 0.19 s of game time, just short of 0.2; the next
            // 0.2 s bring it to 0.21.
            stepSeconds(1.9);
            EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f) << "0.2 s of game time is 2 s here";
            stepSeconds(0.2);
            EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
            stepSeconds(5.0);
            EXPECT_EQ(copiesOf("Blast") - 1, 2) << "the first explosion goes after 5 s";
        }
        scene().destroyImmediate(sub);
        if (GameObject* left = hazard.get())
            scene().destroyImmediate(left);
        // Works on a copy of the list because destroying an object changes the scene's own list
        // during the loop. The shared pointers keep the objects alive meanwhile.
        for (const auto& o : std::vector<std::shared_ptr<GameObject>>(scene().objects()))
            if (o->name() == "Blast" && o.get() != blast)
                scene().destroyImmediate(o.get());
    }
}

// Both conditions must hold. At 11 s a mine goes at 1000.5 units but not at 1000.0, so the
// distance is strict. At 1500 units it stays while only 9.5 s old, and at 200 units even 30 s do
// not remove it.
TEST_F(SubmarineHazardsTest, AMineLeftBehindGoesWhenOldAndFar) {
    struct Case {
        float distance;
        double age;
        bool removed;
    } cases[] = {{1000.0f, 11.0, false}, {1000.5f, 11.0, true}, {1500.0f, 9.5, false}, {200.0f, 30.0, false}};
    // Stands at the origin, so a mine's z is also its distance from it.
    scene().createObject("PlayerPlane");
    for (const Case& c : cases) {
        GameObject* m = scene().createObject("Mine");
        m->transform().setPosition({0, 0, c.distance});
        m->addComponent<MineCollisionScript>();
        Ref<GameObject> mine(m);
        stepSeconds(c.age);
        EXPECT_EQ(!mine, c.removed) << c.distance << " units, " << c.age << " s";
        if (GameObject* left = mine.get())
            scene().destroyImmediate(left);
    }
}

TEST_F(SubmarineHazardsTest, TheCreeperAdvancesAUnitAFrameUntilItMeetsAWall) {
    anchored("Wall", "Untagged", {0, 5, 40}, 3.0f);
    GameObject* creeper = scene().createObject("Creeper");
    creeper->transform().setPosition({0, 5, 0});
    creeper->addComponent<BoxCollider>()->size = {1, 1, 1};
    creeper->addComponent<Rigidbody>()->isKinematic = true;
    creeper->addComponent<CollisionScript>();
    step(10);
    EXPECT_NEAR(creeper->transform().position().z, 10.0f, 1e-3f) << "one unit a frame";
    // Unhindered, 60 more frames would take it to z = 70. The wall's near side is at 40 - 3 = 37
    // and the box reaches 0.5 ahead of its centre, so contact comes near 36.5; the bounds 33 and
    // 38 leave room for steps of a whole unit.
    step(60);
    const float pressed = creeper->transform().position().z;
    EXPECT_LT(pressed, 38.0f);
    EXPECT_GT(pressed, 33.0f);
    step(30);
    EXPECT_NEAR(creeper->transform().position().z, pressed, 1.01f) << "it stays against the wall";
}

TEST_F(SubmarineHazardsTest, TheGorillaWalksWithTheStickAndEasesSlowMotionOut) {
    GameObject* knob = scene().createObject("Knob");
    knob->transform().setPosition({0, 0, -50});
    auto* stick = knob->addComponent<JoyStickcontrolll>();
    stick->radius = 1.0f;
    GameObject* ape = scene().createObject("Gorilla");
    ape->transform().setPosition({0, 10, 0});
    ape->addComponent<CharacterController>();
    auto* g = ape->addComponent<Gorrila>();
    g->moveJoystickObject = knob;
    g->speed = 0.5f;
    step();
    // With speed 0.5, a full push gives 0.5 units a frame and a centred stick none. In the mixed
    // case the larger part, 0.6 sideways, matches the pace: 0.6 * 0.5 = 0.3 units, with a turn of
    // 0.6 degrees.
    struct Case {
        float jx, jy;
        float ahead; // units along its heading in one frame
        float turn;  // degrees in that frame
    } cases[] = {{0, -1, -0.5f, 0}, {0, 0, 0, 0}, {0.6f, 0.2f, 0.3f, 0.6f}, {0, 1, 0.5f, 0}};
    for (const Case& c : cases) {
        // Put back for each case, so the distance and the turn are those of one frame and do not
        // add up.
        ape->transform().setPositionAndRotation({0, 10, 0}, glm::quat(1, 0, 0, 0));
        knob->transform().setPosition(glm::vec3(c.jx, c.jy, -50));
        step();
        EXPECT_NEAR(ape->transform().position().z, c.ahead, 2e-3f) << c.jx << "," << c.jy;
        EXPECT_NEAR(deltaAngle(0.0f, ape->transform().eulerAngles().y), c.turn, 1e-3f) << c.jx << "," << c.jy;
    }
    knob->transform().setPosition({0, 0, -50});
    // One frame adds 0.03 to a slowed scale: 0.5 becomes 0.53, and 0.99 would become 1.02 but
    // stops at 1. A scale of 0 stays 0, so a halted game does not start again by itself, and the
    // pause flag holds 0.5 where it is.
    struct Ease {
        float scale;
        bool paused;
        float after;
    } eases[] = {{0.5f, false, 0.53f}, {0.99f, false, 1.0f}, {0.0f, false, 0.0f}, {0.5f, true, 0.5f}};
    for (const Ease& e : eases) {
        engine().time().setTimeScale(e.scale);
        Constants::isGamePaused = e.paused;
        step();
        EXPECT_NEAR(engine().time().timeScale(), e.after, 1e-5f) << e.scale << (e.paused ? " paused" : "");
    }
    // The last case leaves the shared flag set, so it is cleared here.
    Constants::isGamePaused = false;
}

} // namespace
} // namespace tw::test
