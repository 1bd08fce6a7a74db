/*
 * Checks the prefabs and scene data around the soldiers, which other code finds by tag, child name
 * and wired reference. Prefabs are instantiated or loaded through a scene file, stepped so that
 * their scripts start, and then inspected, struck with rays or left to act. The last test covers
 * the shared gunfire sound, which depends on the enemies' tags and distance alone.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/Timer.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/EnemyFireSound.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "wildlife/Way_Points.h"

using enemytest::EnemyFixture;

namespace {

class CompanionsTest : public EnemyFixture {};

TEST_F(CompanionsTest, TheSoldierPrefabsCarryTheTagsAndWiringTheWeaponsRelyOn) {
    for (const char* name : {"IslandEnemy", "BoatEnemy"}) {
        const std::string root = name;
        // At 2000 units the soldier is far out of firing range, so the idle clip expected at the
        // end is not replaced by firing.
        tw::GameObject* o = scene().instantiate(engine().prefabs().get(name), {0, 0, 2000}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(o->tag(), root);
        EXPECT_EQ(o->transform().find("Head")->gameObject().tag(), root + "Head");
        for (const char* part : {"Body", "LegL", "LegR"})
            EXPECT_EQ(o->transform().find(part)->gameObject().tag(), root + "Body") << part;
        // The timers are made when the scripts start, so they can be checked only after a frame.
        step();
        // Points at whichever script's muzzle reference applies, so that the checks after the
        // branch serve both kinds of soldier.
        const tw::ObjectRef* muzzle = nullptr;
        if (auto* s = o->getComponent<NavmeshAgentScript>()) {
            EXPECT_NE(o->getComponent<tw::CharacterController>(), nullptr);
            EXPECT_TRUE(s->MovementTimer && s->RunningTimer && s->SoldierFireTimer) << "made from the timer template";
            EXPECT_EQ(s->SoldierFireTimer->timeDelay, 1.0f);
            EXPECT_NE(s->EnemySoldierCamera.get(), nullptr);
            muzzle = &s->EnemySoldierMuzzle;
        } else {
            auto* b = o->getComponent<BoatEnemyAIscript>();
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->SoldierFireTimer);
            EXPECT_NE(b->EnemySoldierCamera.get(), nullptr);
            muzzle = &b->EnemySoldierMuzzle;
        }
        ASSERT_TRUE(*muzzle);
        EXPECT_EQ((*muzzle)->name(), "Muzzle");
        EXPECT_TRUE(o->getComponent<tw::Animation>()->isPlaying("idle"));
    }
}

TEST_F(CompanionsTest, ASceneAimsThePrefabsByOverridesAndKeepsTheirWiring) {
    // The lookups below dereference what they find by name, so a failed load has to end the test
    // here.
    ASSERT_TRUE(engine().scenes().loadSceneFileNow(tw::test::testData("fixtures/enemies/patrol.json"), "patrol"));
    tw::GameObject* car = scene().find("PoliceCar");
    auto* soldier = scene().find("Soldier1")->getComponent<NavmeshAgentScript>();
    EXPECT_EQ(soldier->Target.get(), car);
    EXPECT_EQ(soldier->LookPosition.get(), scene().find("IslandCentre"));
    EXPECT_EQ(soldier->EnemySoldierMuzzle->name(), "Muzzle") << "the prefab's own values stay";
    EXPECT_TRUE(soldier->ismoving);
    tw::GameObject* boat = scene().find("Boat1");
    // The soldier is looked up under its boat, since it comes nested inside the boat's prefab and
    // the scene's override has to reach it there.
    auto* boatSoldier = boat->transform().find("Soldier")->gameObject().getComponent<BoatEnemyAIscript>();
    EXPECT_EQ(boatSoldier->Target.get(), car);

    stepSeconds(3.0);
    EXPECT_TRUE(soldier->isFiringStart) << "250 units from the player";
    EXPECT_FALSE(boatSoldier->BoatEnemyStartFiring) << "700 units out";
    EXPECT_LT(glm::distance(boat->transform().position(), scene().find("Route/P0")->transform().position()), 30.0f)
        << "sailing for its first marker";
    // Together with the check above this proves movement: the boat is near its marker and has also
    // left its start at z 600.
    EXPECT_GT(glm::distance(boat->transform().position(), glm::vec3(0, 0, 600)), 20.0f);
}

TEST_F(CompanionsTest, RaysFindTheHitBoxesAndAHeadShotBulletReachesTheSoldiersRoot) {
    for (const char* name : {"IslandEnemy", "BoatEnemy"}) {
        const std::string root = name;
        tw::GameObject* o = scene().instantiate(engine().prefabs().get(name), {0, 0, 10}, glm::quat(1, 0, 0, 0));
        step();
        // Straight at the soldier from the player's side, at the height of each part, all layers.
        struct Shot {
            float height;
            float across;
            std::string tag;
        } shots[] = {{1.75f, 0.0f, root + "Head"}, {1.8f, 0.12f, root + "Head"}, {1.2f, 0.0f, root + "Body"},
                     {1.2f, 0.2f, root + "Body"},  {0.5f, 0.15f, root + "Body"}, {0.5f, -0.15f, root + "Body"}};
        for (const Shot& s : shots) {
            // The nearest collider wins, so expecting a part's tag also proves that the hit boxes
            // lie in front of the root's own collider on these lines.
            auto hit = tw::Physics::raycast({s.across, s.height, 0}, {0, 0, 1}, tw::Physics::kInfinity,
                                            tw::Physics::kAllLayers);
            // The hit is dereferenced next, so a miss must end the test.
            ASSERT_TRUE(hit) << name << " at " << s.height;
            EXPECT_EQ(hit->collider->gameObject().tag(), s.tag) << name << " at " << s.height << ", " << s.across;
            if (s.tag == root + "Head") {
                // The head-shot bullet stops on the struck point; a bullet of 0.1 units there touches the
                // root's collider, tagged like the root, which is what its impact looks for.
                bool touchesRoot = false;
                // The sphere may touch several colliders, the head's among them, so one match with
                // the root's tag is enough.
                for (tw::Collider* c : tw::Physics::overlapSphere(hit->point, 0.1f))
                    touchesRoot = touchesRoot || c->gameObject().tag() == root;
                EXPECT_TRUE(touchesRoot) << name << " at " << s.height << ", " << s.across;
            }
        }
        // Removed at once, or this soldier would stand in the way of the rays meant for the next
        // one.
        scene().destroyImmediate(o);
    }
}

TEST_F(CompanionsTest, TheGunfireSoundStartsWhileAnyEnemyIsNear) {
    tw::GameObject* o = scene().createObject("EnemyGunfire");
    auto* source = o->addComponent<tw::AudioSource>();
    // With automatic play off, only the script can start the source.
    source->playOnAwake = false;
    source->clip.name = "enemy_rifle";
    auto* sound = o->addComponent<EnemyFireSound>();
    sound->Target.reset(&player());

    tw::GameObject* island = scene().createObject("Far");
    // These objects have a tag and a position but no soldier script, so the sound can go by
    // nothing else.
    island->setTag("IslandEnemy");
    island->transform().setPosition({0, 0, 300});
    tw::GameObject* boat = scene().createObject("Boat");
    boat->setTag("BoatEnemy");
    boat->transform().setPosition({0, 0, 500});
    step(3);
    EXPECT_FALSE(source->isPlaying()) << "exactly 300 units is not near";

    // The island object stays at exactly 300 units throughout, so only the boat at 299.9 can start
    // the sound.
    boat->transform().setPosition({0, 0, 299.9f});
    step();
    EXPECT_TRUE(source->isPlaying()) << "boat soldiers count too";
    boat->transform().setPosition({0, 0, 800});
    step();
    EXPECT_TRUE(source->isPlaying()) << "never stopped here; it plays to its end";
}

} // namespace
