/*
 * Drives the fish and mine spawner and the wandering fish through simulated time. The spawner
 * helper builds a submarine with templates and release points and records each template's address;
 * the released helper later lists scene objects by name prefix and leaves those templates out.
 * Tests change the submarine's height or shorten the lists, step the clock and count what has
 * appeared. Where the outcome depends on a random draw, the checks use ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/GameFixture.h"
#include "wildlife/BlackFishMovement.h"
#include "wildlife/FishMovementScript.h"
#include "wildlife/RandomFishesMovement.h"

namespace tw::test {
namespace {

// The submarine "PlayerPlane" with the spawner, 24 fish templates ("Fish0".. "Fish23"), a mine
// template and two release points ahead of it.
class FishTest : public GameFixture {
protected:
    FishTest() : GameFixture(Setup{}) { Tweens::of(engine()); }

    RandomFishesMovement& spawner(float height) {
        sub = scene().createObject("PlayerPlane");
        sub->transform().setPosition({0, height, 0});
        auto* s = sub->addComponent<RandomFishesMovement>();
        for (int i = 0; i < 24; ++i) {
            GameObject* f = scene().createObject("Fish" + std::to_string(i));
            templates.insert(f);
            s->Fishes.push_back(f);
        }
        GameObject* mine = scene().createObject("MineTemplate");
        templates.insert(mine);
        s->Mine = mine;
        for (float x : {15.0f, -15.0f}) {
            GameObject* p = scene().createObject("Spawn", &sub->transform());
            // The points are local to the submarine: with it unrotated at (0, h, 0) they lie at
            // world (15, h, 40) and (-15, h, 40), and they move with it.
            p->transform().setLocalPosition({x, 0, 40});
            s->SpawnPosition.push_back(p);
        }
        return *s;
    }
    // Relies on a released copy's name beginning with its template's name; rfind at position 0
    // matches only at the start of the name.
    std::vector<GameObject*> released(const std::string& prefix) {
        std::vector<GameObject*> out;
        for (const auto& o : scene().objects())
            if (o->name().rfind(prefix, 0) == 0 && !templates.count(o.get()))
                out.push_back(o.get());
        return out;
    }
    GameObject* sub = nullptr;
    std::set<GameObject*> templates;
};

TEST_F(FishTest, BelowTheLineAFishAndAMineEveryThreeSeconds) {
    spawner(75.0f);
    step(30);
    EXPECT_TRUE(released("Fish").empty()) << "at exactly 75 nothing is released";
    EXPECT_TRUE(released("MineTemplate").empty());

    sub->transform().setPosition({0, 74.9f, 0});
    step();
    EXPECT_EQ(released("Fish").size(), 1u);
    ASSERT_EQ(released("MineTemplate").size(), 1u);
    // Each wait below is computed from this moment to a target time, so rounding to whole frames
    // does not add up. Releases at 0, 3 and 6 s give 1 at 2.9 s, 2 at 3.1 s and 3 at 6.1 s.
    const double released0 = engine().time().time();
    for (auto [seconds, expected] : {std::pair{2.9, 1u}, {3.1, 2u}, {6.1, 3u}}) {
        stepSeconds(released0 + seconds - engine().time().time());
        EXPECT_EQ(released("Fish").size(), expected) << seconds << " s";
        EXPECT_EQ(released("MineTemplate").size(), expected) << seconds << " s";
    }
    // Mines lie 20 below and 500 along z from a release point, within 200 either way in x.
    for (GameObject* m : released("MineTemplate")) {
        const glm::vec3 p = m->transform().position();
        EXPECT_NEAR(p.y, 74.9f - 20.0f, 1e-3f);
        EXPECT_NEAR(p.z, 540.0f, 1e-3f);
        EXPECT_TRUE(std::abs(p.x - 15.0f) <= 200.0f || std::abs(p.x + 15.0f) <= 200.0f) << p.x;
        EXPECT_EQ(p.x, std::floor(p.x + 0.5f)) << "whole-unit spread from a whole-unit point";
    }
    // Surfacing stops new releases, while the one under way finishes its wait.
    sub->transform().setPosition({0, 80, 0});
    // This is two full waits long, so a release that still followed would show as a fourth fish.
    stepSeconds(6.0);
    EXPECT_EQ(released("Fish").size(), 3u);
}

TEST_F(FishTest, AShortListReleasesNothingButKeepsTheRhythm) {
    RandomFishesMovement& s = spawner(50.0f);
    s.Fishes.resize(1); // only index 0 can be drawn successfully
    // A draw of the second point now finds nothing, so it yields neither fish nor mine.
    s.SpawnPosition.resize(1);
    stepSeconds(60.0);
    // Twenty draws: a fish only for r == 0 and s == 0; a mine only for s == 0, about half of them.
    EXPECT_LE(released("Fish").size(), 5u);
    // The mean is 10 mines, and the bounds of 4 and 16 leave room for chance on both sides.
    EXPECT_GE(released("MineTemplate").size(), 4u);
    EXPECT_LE(released("MineTemplate").size(), 16u);
}

TEST_F(FishTest, AFishWandersAndGoesOnceOldAndFar) {
    GameObject* player = scene().createObject("PlayerPlane");
    player->transform().setPosition({0, 40, 150});
    GameObject* near = scene().createObject("NearFish");
    near->transform().setPosition({0, 40, 150});
    auto* nearFish = near->addComponent<BlackFishMovement>();
    player->transform().setParent(&near->transform()); // the player keeps with this one
    GameObject* far = scene().createObject("FarFish");
    far->transform().setPosition({0, 40, 1500});
    far->addComponent<BlackFishMovement>();
    far->addComponent<FishMovementScript>();
    // The Ref tests false once the object is gone, where a raw pointer would be left dangling.
    Ref<GameObject> farRef(far);

    step(2);
    const glm::vec3 d = nearFish->destination();
    EXPECT_GE(d.x, -100.0f);
    EXPECT_LT(d.x, 100.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_GE(d.z, 0.0f);
    EXPECT_LT(d.z, 359.0f);
    const glm::vec3 toward = glm::normalize(d - near->transform().position());
    EXPECT_GT(glm::dot(near->transform().forward(), toward), 0.999f) << "it faces where it goes";

    // Together with the two frames already stepped this stays short of 15 s; the next 0.3 s goes
    // past it.
    stepSeconds(14.8);
    EXPECT_TRUE(farRef) << "younger than 15 s";
    stepSeconds(0.3);
    EXPECT_FALSE(farRef) << "older than 15 s and over 100 units away";

    const glm::vec3 before = near->transform().position();
    // The near fish is about 45 s old after this, far beyond the 15 s limit, so it is its
    // closeness to the player that keeps it alive.
    stepSeconds(30.0);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_GT(glm::distance(before, near->transform().position()), 1.0f) << "it swims on";
}

} // namespace
} // namespace tw::test
