/*
 * Runs way-point followers through small scenes frame by frame and checks where they go, when they
 * change node and what they log. A test first lays out a path with makePath, then gives it to
 * makeFollower, which aims the follower at the first node. After that the test sets public fields,
 * steps the engine and reads the position, index and target back. The index and the target are
 * separate records of the current node, so several tests check both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"
#include "vehicles/PathWay.h"
#include "vehicles/RegisterVehicles.h"
#include "wildlife/RegisterWildlife.h"
#include "wildlife/Way_Points.h"

using namespace tw;
using namespace tw::test;

namespace {

class WayPointsTest : public EngineFixture {
protected:
    // The base fixture is constructed first, so engine() can be used here, and the types are
    // registered before a test body adds components.
    WayPointsTest() {
        registerVehicles(engine().registry());
        registerWildlife(engine().registry());
    }

    // A path object with one marker per point, named N0, N1 ...
    PathWay* makePath(const std::vector<glm::vec3>& points, bool circular) {
        GameObject* root = scene().createObject("Path");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* n = scene().createObject("N" + std::to_string(i), &root->transform());
            n->transform().setPosition(points[i]);
        }
        auto* path = root->addComponent<PathWay>(); // wakes now, with its markers in place
        path->isCircular = circular;
        return path;
    }

    // Reads nodes[0], so the path must hold at least one marker. The test with an empty path
    // builds its follower by hand for that reason.
    Way_Points* makeFollower(PathWay* path, const glm::vec3& at, float speed, float turnSpeed,
                             const char* name = "Boat") {
        GameObject* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* w = o->addComponent<Way_Points>();
        w->path.reset(path);
        w->objectToMoveTowards = path->nodes[0];
        w->speed = speed;
        w->turnSpeed = turnSpeed;
        return w;
    }
};

// The node lies 500 units away, so no case reaches it and the step is plain forward travel. At 60
// units per second and 1/60 s the step owed is exactly 1, which meets the cap without being cut.
TEST_F(WayPointsTest, TheStepIsCappedAtOneUnitPerFrame) {
    struct Case {
        float speed;
        double dt;
        float expectedStep;
    } cases[] = {
        {100.0f, 1.0 / 30.0, 1.0f}, // 3.3 units owed, 1 moved
        {30.0f, 1.0 / 60.0, 0.5f},
        {60.0f, 1.0 / 60.0, 1.0f},
    };
    for (const Case& c : cases) {
        PathWay* path = makePath({{0, 0, 500}}, false);
        Way_Points* w = makeFollower(path, {0, 0, 0}, c.speed, 10.0f);
        step(1, c.dt); // starts
        // Measured over the second frame, so anything start-up does to the position is not counted
        // as travel.
        glm::vec3 before = w->transform().position();
        step(1, c.dt);
        EXPECT_NEAR(glm::distance(w->transform().position(), before), c.expectedStep, 1e-4f) << "speed " << c.speed;
        // Both objects go at once, the follower before the path it refers to, so the next case
        // does not meet leftovers of this one.
        scene().destroyImmediate(&w->gameObject());
        scene().destroyImmediate(&path->gameObject());
    }
}

TEST_F(WayPointsTest, ANodeCountsAsReachedOnlyCloserThanTwoUnits) {
    PathWay* path = makePath({{0, 0, 10}, {0, 0, 50}, {0, 0, 90}}, false);
    Way_Points* w = makeFollower(path, {0, 0, 0}, 0.0f, 0.0f);
    // The node is at z = 10. At a distance of 1.9 the follower stands at 8.1 and the index moves
    // to 1; at 2.0 it stands at 8 and the index stays 0, so the limit itself does not count as
    // reached.
    for (auto [distance, advances] : {std::pair{2.0f, false}, {1.9f, true}, {2.5f, false}, {0.0f, true}}) {
        // Index and target are put back together, or an advance in one case would carry over into
        // the next.
        w->currentNodeIndex = 0;
        w->objectToMoveTowards = path->nodes[0];
        w->transform().setPosition({0, 0, 10 - distance});
        w->checkAndChangeNextNode();
        EXPECT_EQ(w->currentNodeIndex, advances ? 1 : 0) << "at " << distance << " units";
        EXPECT_EQ(w->objectToMoveTowards.get(), path->nodes[advances ? 1 : 0].get());
    }
}

// Runs the follower and writes down each node it turns to, once per change.
std::vector<std::string> visits(Way_Points* w, int frames, const std::function<void()>& stepOnce) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        stepOnce();
        // Sampled after the step, so a change of target during a frame shows in that same frame's
        // entry. A follower without a target is written down as "-".
        std::string now = w->objectToMoveTowards ? w->objectToMoveTowards->name() : "-";
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    }
    return seen;
}

// The path has four markers, yet the expected round is N0, N1, N2, N0, which is why the index is
// taken modulo 3. Seven visits are two full rounds and the return to N0. A round is about 68
// units, and 40 s at 10 units per second allows 400.
TEST_F(WayPointsTest, ACircularPathNeverSteersToItsLastNode) {
    PathWay* path = makePath({{0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {10, 0, -5}}, true);
    Way_Points* w = makeFollower(path, {0, 0, 0}, 10.0f, 8.0f);
    auto seen = visits(w, 60 * 40, [&] { step(); });
    ASSERT_GE(seen.size(), 7u) << "it goes round more than twice in 40 s";
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], "N" + std::to_string(i % 3)) << "visit " << i;
    EXPECT_EQ(w->currentNodeTrasform.get(), path->nodes[0].get()) << "set on each return to the first node";
}

TEST_F(WayPointsTest, AnOpenPathEndsCirclingItsLastNode) {
    PathWay* path = makePath({{0, 0, 20}, {20, 0, 20}}, false);
    Way_Points* w = makeFollower(path, {0, 0, 0}, 10.0f, 8.0f);
    // The two legs measure 40 units together and 8 s at 10 units per second allows 80, so the
    // follower is on its last node before the watch begins.
    stepSeconds(8.0);
    ASSERT_EQ(w->currentNodeIndex, 1);
    float farthest = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        step();
        farthest = std::max(farthest, glm::distance(w->transform().position(), glm::vec3(20, 0, 20)));
        EXPECT_EQ(w->currentNodeIndex, 1);
    }
    EXPECT_LT(farthest, 6.0f) << "it keeps turning back to the last node";
}

TEST_F(WayPointsTest, WaitingDisabledOrRestartedFollowersStandStill) {
    PathWay* path = makePath({{0, 0, 20}, {20, 0, 20}}, false);
    Way_Points* w = makeFollower(path, {0, 0, 0}, 10.0f, 8.0f);
    step();
    glm::vec3 p = w->transform().position();

    w->setEnabled(false); // what the sniper's head shot does to a boat
    step(10);
    EXPECT_EQ(w->transform().position(), p);
    w->setEnabled(true);
    // One frame is enough to show movement: 10 units per second gives about 0.17 units at 60
    // frames a second.
    step();
    EXPECT_NE(w->transform().position(), p);

    // The "start" message leaves the follower waiting on its current node; a custom start node found by
    // name makes it follow again from there.
    w->gameObject().sendMessage("start");
    EXPECT_FALSE(w->follow);
    EXPECT_EQ(w->currentNodeTrasform.get(), path->nodes[0].get());
    // Read again because the follower has moved since p was first taken.
    p = w->transform().position();
    step(5);
    EXPECT_EQ(w->transform().position(), p);
    GameObject* namesake = scene().createObject("N1");
    w->setCustomStartNode(namesake);
    EXPECT_TRUE(w->follow);
    EXPECT_EQ(w->currentNodeIndex, 1);
    EXPECT_EQ(w->objectToMoveTowards.get(), path->nodes[1].get()) << "the path's node, not the namesake";

    // Changing the path also leaves the follower waiting: follow was true just before and must now
    // be false, with the target on the new path's first node.
    PathWay* other = makePath({{-30, 0, 0}}, true);
    w->setNewPath(other);
    EXPECT_FALSE(w->follow);
    EXPECT_EQ(w->objectToMoveTowards.get(), other->nodes[0].get());
}

TEST_F(WayPointsTest, BrokenSetUpsLogAndDoNothing) {
    LogCapture logs;
    PathWay* empty = makePath({}, false);
    GameObject* o = scene().createObject("Boat");
    auto* w = o->addComponent<Way_Points>();
    w->speed = 10;
    step(3);
    EXPECT_EQ(o->transform().position(), glm::vec3(0.0f)) << "nothing to steer to";
    // The second kind of fault: a path is present but has no nodes. The follower's own object
    // serves as the target, so a missing target is not what stops it.
    w->path.reset(empty);
    w->objectToMoveTowards.reset(o);
    step(3);
    EXPECT_EQ(w->currentNodeIndex, 0);
    EXPECT_GE(logs.count("Way_Points on \"Boat\""), 1);
    EXPECT_LE(logs.count("Way_Points on \"Boat\""), 2) << "one line per kind of fault, not one a frame";
}

TEST_F(WayPointsTest, TheGaitClipIsChosenByTheExactObjectName) {
    // "run" and "Run" differ only in case, so a lookup that ignored case would fail the checks
    // below.
    const char* kClips[] = {"run", "RunLoop", "galop", "Slow Run", "ambleTuskAttack", "Run", "run_fast"};
    auto& library = AnimationLibrary::of(engine());
    for (const char* clip : kClips)
        library.add(std::string("gaits/") + clip,
                    nlohmann::json::parse(R"({"length": 1, "curves": [{"property": "localScale",
                                              "keys": [[0, [1, 1, 1]], [1, [1, 1, 1]]]}]})"),
                    "test");
    struct Case {
        const char* name;
        const char* clip; // "" for none
    } cases[] = {{"LION", "run"},
                 {"BEAR", "run"},
                 {"HIPPOPOTAMUS", "run"},
                 {"Deer", "RunLoop"},
                 {"deer", ""},
                 {"ZEBRA", "galop"},
                 {"cheetahh", "Slow Run"},
                 {"panther", "Slow Run"},
                 {"ELEPHANT", "ambleTuskAttack"},
                 {"Wolf", "Run"},
                 {"Fox", "run_fast"},
                 {"fox", ""}};
    PathWay* path = makePath({{0, 0, 100}}, false);
    for (const Case& c : cases) {
        Way_Points* w = makeFollower(path, {0, 0, 0}, 1.0f, 1.0f, c.name);
        auto* anim = w->gameObject().addComponent<Animation>();
        // Switched off so that a clip found playing was not started by the component itself.
        anim->playAutomatically = false;
        for (const char* clip : kClips)
            anim->clips.push_back({std::string("gaits/") + clip});
        w->follow = false; // the gait plays whether or not it follows
        step(2);
        // Every clip is checked, so the expected one must play and the others must not. An empty
        // expected name matches none of them.
        for (const char* clip : kClips)
            EXPECT_EQ(anim->isPlaying(clip), std::string(c.clip) == clip) << c.name << " / " << clip;
        scene().destroyImmediate(&w->gameObject());
    }
}

} // namespace
