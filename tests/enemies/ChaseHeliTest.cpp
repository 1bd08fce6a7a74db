/*
 * Flies the chase helicopter against a player raised to its own height and checks its approach,
 * its hover-and-fire rhythm, its fall, its spawner and its bullet's lifetime. The range decides
 * the mode: outside 500 units it closes in, inside it a 7 s timer switches it between hovering
 * with the gun running and flying on without shots. Going down disables the hunting script and
 * raises one event, which the fixture notes in the journal beside the player hits. Cases that loop
 * share the scene, the health and the journal, so they clean up before the next one.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "EnemyFixture.h"
#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/GameController.h"
#include "core/Timer.h"
#include "enemies/ChaseHeliSpawner.h"
#include "enemies/DamageManagerHeli.h"
#include "enemies/HeliAIScriptPoliceChase.h"
#include "enemies/HeliBulletHandler.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

using enemytest::EnemyFixture;

namespace {

constexpr float kHeight = 40.0f; // the player and the helicopters fly this high above the fixture's ground

class ChaseHeliTest : public EnemyFixture {
protected:
    ChaseHeliTest() {
        // With the player at the helicopters' height, every distance in the approach and hover
        // tests is purely horizontal.
        player().transform().setPosition({0, kHeight, 0});
        EventBroadcaster::HeliDestrotyedEventMsg.subscribe({*this, &ChaseHeliTest::onHeli});
    }
    // The event list outlives a single test, so the same object and method pair must come off
    // again, or a later raise would call into a destroyed fixture.
    ~ChaseHeliTest() override { EventBroadcaster::HeliDestrotyedEventMsg.unsubscribe({*this, &ChaseHeliTest::onHeli}); }

    /// The game's chase helicopter at `position`, hunting "Player".
    HeliAIScriptPoliceChase& heli(const glm::vec3& position, bool moving, float yaw = 180.0f) {
        // Forward is +z at yaw 0, so the default of 180 makes a helicopter placed at positive z
        // face the player from the start.
        tw::GameObject* o = scene().instantiate(engine().prefabs().get("ChaseHeli"), position,
                                                glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        auto* h = o->getComponent<HeliAIScriptPoliceChase>();
        h->Target.reset(&player());
        h->isHeliMoving = moving;
        return *h;
    }
    tw::GameObject* named(const std::string& name) { return scene().find(name); }

private:
    void onHeli() { note("heli"); }
};

TEST_F(ChaseHeliTest, FarAwayItTurnsAndApproachesAtAHundredAndFiftyUnitsASecondAndFiveHundredIsFar) {
    struct Case {
        float distance;
        bool inRange;
    } cases[] = {{499.9f, true}, {500.0f, false}, {500.1f, false}, {1200.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Off to the side and facing away: the approach turns it first.
        const glm::vec3 start = glm::vec3(0.6f, 0, 0.8f) * c.distance + glm::vec3(0, kHeight, 0);
        // The direction (0.6, 0, 0.8) has length 1, since 0.36 + 0.64 = 1, so the start lies
        // exactly c.distance from the player.
        HeliAIScriptPoliceChase& h = heli(start, /*moving=*/true, /*yaw=*/0.0f);
        engine().time().setTimeScale(0.0f); // a frame without movement: the range is measured where it starts
        step();
        engine().time().setTimeScale(1.0f);
        EXPECT_EQ(h.HeliInrange, c.inRange);
        EXPECT_EQ(h.MovementTimer->isStarted, c.inRange) << "the 7 s rhythm runs only in range";
        // At 150 units a second one frame covers 2.5 units, which takes the 500.1 case to about
        // 497.6 and thus into range.
        if (c.distance > 600.0f) { // nearer ones are in range after their first move, and fly on at 100
            stepSeconds(0.5);
            const glm::vec3 at = h.transform().position();
            // Progress is measured as distance lost to the player, so time spent flying the wrong
            // way would show up as a shortfall from 75 units.
            const float covered = c.distance - glm::distance(at, player().transform().position());
            EXPECT_NEAR(covered, 150.0f * 0.5f, 1.5f);
            EXPECT_NEAR(at.y, kHeight, 1e-3f) << "it keeps its height";
            // The start's height cancels against kHeight, which leaves the level direction from
            // the start to the player.
            EXPECT_GT(glm::dot(h.transform().forward(), glm::normalize(-start + glm::vec3(0, kHeight, 0))), 0.999f);
        }
        scene().destroyImmediate(&h.gameObject());
    }
}

TEST_F(ChaseHeliTest, InRangeItHoversAndFiresTwiceASecondThenFliesOnWithoutFiring) {
    const float full = Constants::playerHealth;
    HeliAIScriptPoliceChase& h = heli({0, kHeight, 200}, /*moving=*/false);
    // One frame passes before the position is noted, so that anything done on starting up is not
    // mistaken for drift.
    step();
    const glm::vec3 hover = h.transform().position();
    stepSeconds(6.9);
    EXPECT_FALSE(h.isHeliMoving);
    EXPECT_LT(glm::distance(h.transform().position(), hover), 1e-3f) << "hovering: it stays where it is";
    EXPECT_FALSE(h.gameObject().getComponent<tw::CharacterController>()->enabled());
    // Two shots a second at 1 health each make 14 in 7 s; the tolerance of one covers a shot that
    // falls on either edge of the phase.
    EXPECT_NEAR(full - Constants::playerHealth, 14.0f, 1.0f) << "a full hovering phase";
    EXPECT_EQ(count("hit"), int(full - Constants::playerHealth)) << "one hub event per shot";

    // Together with the single step and the 6.9 s before, this carries the clock just past the 7 s
    // switch.
    stepSeconds(0.2);
    ASSERT_TRUE(h.isHeliMoving) << "7 s later it flies on";
    const float afterHover = Constants::playerHealth;
    const glm::vec3 from = h.transform().position();
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(Constants::playerHealth, afterHover) << "no shot while flying on";
    EXPECT_NEAR(glm::distance(h.transform().position(), from), 200.0f, 3.0f) << "100 units a second";
    EXPECT_FALSE(h.heliFireTimer->isStarted);

    // In slow motion the gun flashes but takes nothing.
    HeliAIScriptPoliceChase& slow = heli({300, kHeight, 0}, /*moving=*/false);
    // The first helicopter is still in the scene, so the unchanged health below holds for both of
    // them.
    Constants::isGameSlow = true;
    const float before = Constants::playerHealth;
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(Constants::playerHealth, before);
    // A running fire timer shows that the gun was at work, so the health was not spared merely
    // because nothing fired.
    EXPECT_TRUE(slow.heliFireTimer->isStarted);
}

TEST_F(ChaseHeliTest, DownItFallsAndSinksInTheSeaOrIsGoneOnAnIsland) {
    struct Case {
        const char* tag;
        bool sinks;
    } cases[] = {{"water", true}, {"island", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tw::GameObject* surface = scene().createObject("Surface");
        surface->setTag(c.tag);
        // The surface lies at height 30, well above the fixture's ground, so the falling
        // helicopter meets the tagged collider first.
        surface->transform().setPosition({1000, kHeight - 10.0f, 1000});
        if (c.sinks)
            surface->addComponent<tw::PlaneCollider>()->size = {100, 100};
        else
            surface->addComponent<tw::BoxCollider>()->size = {100, 2, 100};
        HeliAIScriptPoliceChase& h = heli({1000, kHeight, 1000}, /*moving=*/false);
        h.Target = tw::ObjectRef{}; // no hunting: it falls straight down
        step();
        tw::GameObject& o = h.gameObject();
        DamageManagerHeli& d = *o.getComponent<DamageManagerHeli>();
        // All hundred hits land without a frame between them, and the loss must still be reported
        // exactly once.
        for (int i = 0; i < 100; ++i)
            d.ApplyDamage();
        EXPECT_FALSE(h.enabled());
        EXPECT_EQ(count("heli"), 1);
        // The reference reads null once the object is removed, while `o` would dangle; that is why
        // only the sinking branch goes on using `o`.
        const tw::ObjectRef ref(&o);
        stepSeconds(2.2); // about 10 units of fall
        if (!c.sinks) {
            EXPECT_EQ(ref.get(), nullptr) << "an island removes it at once";
        } else {
            // This has to stop the test on failure, because the lines below dereference the
            // helicopter.
            ASSERT_NE(ref.get(), nullptr);
            EXPECT_FALSE(o.getComponentInChildren<tw::BoxCollider>(true)->enabled()) << "it drops through";
            EXPECT_FLOAT_EQ(o.getComponent<tw::Rigidbody>()->mass, 10.0f);
            stepSeconds(1.0);
            // The surface is 10 units below the start, so 12 means at least 2 units under water.
            EXPECT_LT(o.transform().position().y, kHeight - 12.0f) << "under the surface";
            stepSeconds(3.0); // about 6.2 s after it went down, 4.9 s after the splash
            EXPECT_NE(ref.get(), nullptr);
            // The splash comes about 1.3 s into the fall, so removal is due near 6.8 s; the checks
            // at 6.2 s and 7.2 s bracket it.
            stepSeconds(1.0);
            EXPECT_EQ(ref.get(), nullptr) << "removed 5.5 s after the splash";
        }
        EXPECT_EQ(count("heli"), 1) << "the fall reports nothing more";
        scene().destroyImmediate(surface);
        // Each case expects a count of exactly one, so the previous helicopter's entry must go.
        journal.clear();
    }
}

TEST_F(ChaseHeliTest, TheSpawnerFliesAsManyHelicoptersAsTheLevelAsksAtItsPoints) {
    struct Case {
        int mission; // 0: the scene's own target
        int sceneTarget;
        int helis;
    } cases[] = {{1, 0, 0}, {4, 0, 1}, {6, 0, 2}, {9, 0, 2}, {10, 0, 2}, {0, 3, 3}};
    scene().destroyImmediate(scene().find("GameController")); // the fixture's stand-in: the real one here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Constants::LevelCount = c.mission;
        tw::GameObject* level = scene().createObject("GameController");
        GameController* controller = level->addComponent<GameController>();
        // Mission 0 keeps this value, so 3 gives three helicopters; the numbered missions ask for
        // 0 here and still get their own count.
        controller->TargetNoOfHelisDestroy = c.sceneTarget;
        tw::GameObject* spawner = scene().createObject("Spawner");
        auto* s = spawner->addComponent<ChaseHeliSpawner>();
        s->Heli.reset(&engine().prefabs().get("ChaseHeli"));
        s->Target.reset(&player());
        // With two points, three helicopters wrap round: index 0 goes to x -500, index 1 to 500
        // and index 2 back to -500.
        for (float x : {-500.0f, 500.0f}) {
            tw::GameObject* point = scene().createObject("Point", &spawner->transform());
            point->transform().setPosition({x, kHeight, 900});
            s->SpawnPoints.emplace_back(point);
        }
        step(2);
        ASSERT_EQ(int(s->spawned().size()), c.helis);
        for (size_t i = 0; i < s->spawned().size(); ++i) {
            tw::GameObject* h = s->spawned()[i].get();
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->getComponent<HeliAIScriptPoliceChase>()->Target.get(), &player());
            // The slack of 20 units allows for what a helicopter may already have flown in the two
            // frames since the spawn.
            EXPECT_NEAR(std::abs(h->transform().position().z - 900.0f), 0.0f, 20.0f);
            EXPECT_EQ(h->transform().position().x < 0, i % 2 == 0) << "round the points";
            scene().destroyImmediate(h);
        }
        // The level object goes as well, so that the next case has only one object named
        // "GameController".
        scene().destroyImmediate(spawner);
        scene().destroyImmediate(level);
    }
}

TEST_F(ChaseHeliTest, AHelicopterBulletIsGoneTwoSecondsAfterItWasMade) {
    tw::GameObject* b = scene().createObject("HeliBullet");
    // The object carries nothing but the handler, so its end comes from the handler's own
    // countdown and not from a hit.
    b->addComponent<HeliBulletHandler>();
    const tw::ObjectRef ref(b);
    stepSeconds(1.9);
    EXPECT_NE(ref.get(), nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(ref.get(), nullptr);
}

} // namespace
