// The fighter's launcher and its missile: one launch per 5 s while firing, its colliders kept apart from
// the fighter's, cruising under its push beyond 100 units, homing inside, 5 health per hit on "Player".
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "enemies/EnemyMissileTrajectory.h"
#include "enemies/EnmeyFiringScript.h"
#include "platform/core/MathUtil.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "support/GameFixture.h"

using namespace tw;
using namespace tw::test;

namespace {

class EnemyMissileTest : public GameFixture {
protected:
    EnemyMissileTest() : GameFixture(Setup{}) {
        scene().find("Ground")->setActive(false); // the missiles fly in open air
        plane = scene().createObject("PlayerPlane");
        plane->transform().setPosition({0, 100, 0});
        // The tag and collider sit on this child while the distance tests use the root, so it is
        // centred on the root to make both agree.
        GameObject* hull = scene().createObject("Hull", &plane->transform());
        hull->setTag("Player");
        hull->transform().setLocalPosition({0, 0, 0});
        hull->addComponent<BoxCollider>()->size = {4, 2, 4};
        auto* body = plane->addComponent<Rigidbody>();
        // A kinematic body is not pushed by contacts, so the plane stays at its spot and distances
        // depend on the missile alone.
        body->isKinematic = true;

        // The missile template: a gravity-free body with a trigger sphere.
        missileTemplate = scene().createDetached("EnemyMissile");
        auto* mbody = missileTemplate->addComponent<Rigidbody>();
        mbody->useGravity = false;
        // Physics cannot turn the missile, so a change of heading comes from its own script.
        mbody->freezeRotation = true;
        mbody->drag = 0.5f;
        // A trigger reports contact without a physical bounce, so a missile passes into the hull
        // instead of glancing off.
        missileTemplate->addComponent<SphereCollider>()->isTrigger = true;
        missileTemplate->addComponent<EnemyMissileTrajectory>()->explosion.reset(scene().createDetached("Blast"));
    }
    // Starts a missile directly, without a launcher, so its flight can be tested from an exact
    // place and heading.
    EnemyMissileTrajectory* launch(const glm::vec3& at, const glm::vec3& forward) {
        GameObject* m = scene().instantiate(*missileTemplate, at, lookRotation(forward));
        return m->getComponent<EnemyMissileTrajectory>();
    }
    float distanceToPlane(const EnemyMissileTrajectory& m) {
        return glm::distance(m.transform().position(), plane->transform().position());
    }

    GameObject* plane = nullptr;
    GameObject* missileTemplate = nullptr;
};

TEST_F(EnemyMissileTest, HomesStrictlyInsideOneHundredUnits) {
    struct Case {
        float distance;
        bool homing;
    };
    for (const Case c : {Case{100.0f, false}, Case{99.9f, true}, Case{150.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // Flying square to the line to the plane: a homing missile turns onto it, a cruising one does not.
        EnemyMissileTrajectory* m = launch(plane->transform().position() + glm::vec3(c.distance, 0, 0), {0, 0, 1});
        step();
        EXPECT_EQ(m->homing(), c.homing);
        const float off = angleBetween(m->transform().forward(), plane->transform().position() - m->transform().position());
        if (c.homing) {
            // It starts square to the plane, so 90 minus the remaining angle is the turn made: 10
            // / 60 = 0.167 radians, about 9.55 degrees, in one frame.
            EXPECT_NEAR(90.0f - off, EnemyMissileTrajectory::kHomingRate / 60.0f * kRadToDeg, 0.05f)
                << "turns 10 x frame time radians";
            // The same rate serves as speed: 99.9 becomes about 99.73. Moving along its still
            // mostly sideways heading would gain only about 0.03, so the missile goes straight at
            // the plane.
            EXPECT_NEAR(distanceToPlane(*m), c.distance - EnemyMissileTrajectory::kHomingRate / 60.0f, 0.05f);
        } else {
            EXPECT_NEAR(off, 90.0f, 0.01f);
        }
        // Removal is completed by the following step, so the next case starts with no other
        // missile in the air.
        scene().destroy(&m->gameObject());
        step();
    }
}

TEST_F(EnemyMissileTest, CruisesUnderItsPushThenHomesAndHitsForFivePerMissile) {
    Constants::playerHealth = 100.0f;
    EnemyMissileTrajectory* m = launch(plane->transform().position() + glm::vec3(0, 0, -140), {0, 0, 1});
    ObjectRef ref(&m->gameObject());
    // From 140 units out the missile needs 40 to reach homing range, and half a second of push
    // does not get it there.
    step(30);
    // Checked before m is used again, since the raw pointer would dangle if the missile had
    // already been removed.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(m->homing());
    EXPECT_GT(m->gameObject().getComponent<Rigidbody>()->velocity().z, 1.0f) << "the push speeds it up";
    // A second missile beside the first: both strike in the same frames and each takes 5.
    EnemyMissileTrajectory* other = launch(m->transform().position() + glm::vec3(0.5f, 0, 0), {0, 0, 1});
    ObjectRef otherRef(&other->gameObject());
    // Runs until both are gone, with 1800 frames, or 30 s, as the limit so that a miss fails
    // instead of hanging.
    for (int i = 0; i < 60 * 30 && (ref || otherRef); ++i)
        step();
    EXPECT_FALSE(ref) << "a missile that strikes is removed";
    EXPECT_FALSE(otherRef);
    // Two hits of 5 from 100 leave 90; a single shared hit would leave 95.
    EXPECT_FLOAT_EQ(Constants::playerHealth, 90.0f);
}

TEST_F(EnemyMissileTest, TheLauncherFiresEveryFiveSecondsWhileAskedAndSparesItsFighter) {
    GameObject* fighter = scene().createObject("Fighter");
    fighter->transform().setPosition({0, 100, 500});
    fighter->addComponent<BoxCollider>()->size = {6, 2, 8};
    auto* launcher = fighter->addComponent<EnmeyFiringScript>();
    launcher->prefab_timer.reset(&engine().prefabs().get("Timer"));
    launcher->missile.reset(missileTemplate);
    step();
    int launched = 0;
    const GameObject* last = nullptr;
    // Counts a launch when the newest missile differs from the last one seen. Two launches between
    // calls would count as one, so it is called after every frame while firing.
    auto count = [&] {
        if (launcher->lastMissile() && launcher->lastMissile() != last) {
            last = launcher->lastMissile();
            ++launched;
        }
    };
    // Longer than the 5 s interval, so the timer has run out before the flag goes up.
    stepSeconds(6.0); // not asked to fire: nothing leaves, but the timer runs on
    count();
    EXPECT_EQ(launched, 0);
    launcher->StartFiring = true;
    step();
    count();
    EXPECT_EQ(launched, 1) << "the first missile after the flag goes up leaves at once";
    ASSERT_TRUE(last);
    // The pair is exempted from collision because the missile starts at its own fighter and would
    // otherwise strike it on leaving.
    EXPECT_TRUE(Physics::getIgnoreCollision(*last->getComponent<SphereCollider>(), *fighter->getComponent<BoxCollider>()));
    // Eleven more seconds hold the launches due at about 5 s and 10 s but not the one at 15 s,
    // which makes three with the first.
    for (int i = 0; i < 60 * 11; ++i) {
        step();
        count();
    }
    EXPECT_EQ(launched, 3) << "then one every 5 s";
}

} // namespace
