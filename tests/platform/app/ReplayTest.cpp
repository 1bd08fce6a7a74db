/*
 * Tests the two things a repeatable run rests on: a hash of the engine's state and a recording of
 * its input. The hash tests build two equal worlds, then change one piece of state at a time and
 * put it back, expecting the hash to move and return. The recorder test pushes events into one
 * engine while recording, saves the script, plays it into a fresh engine through the runner and
 * headless driver, and compares a second recording with the first. The waves counter and the
 * random generator are process-wide, so the hash test sets both before it builds anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AutomationRunner.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/StateHash.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

// A component with a counter and a reference, the kind of state a mission's outcome hangs on.
class Tally : public Behaviour {
public:
    int count = 0;
    // Points at another object in the scene, so the hash has to express a reference in a way that
    // agrees between two engines whose objects are at different addresses.
    ObjectRef watched;
};

// One variable behind the Waves set of both engines, so changing it changes the state of each of
// them.
int gWaves = 3;

// Two engines built alike: a moving body, a tallying object pointing at it, and a global set.
std::unique_ptr<Engine> makeWorld() {
    auto engine = std::make_unique<Engine>();
    // The physics types and the Tally type are registered before the objects that use them are
    // created.
    registerPhysics(engine->registry());
    installPhysics(*engine);
    engine->registry().add<Tally>("Tally").field("count", &Tally::count).field("watched", &Tally::watched);
    engine->registry().globals("Waves").field("waves", &gWaves);
    Scene& scene = engine->scene();
    GameObject* boat = scene.createObject("Boat");
    boat->transform().setPosition({1, 0, 2});
    // With gravity off and no starting velocity the boat has no motion of its own, so running a
    // frame does not move it.
    boat->addComponent<Rigidbody>()->useGravity = false;
    scene.createObject("Score")->addComponent<Tally>()->watched = boat;
    return engine;
}

TEST(StateHashTest, EqualWorldsHashAlikeAndEveryPartOfTheStateCounts) {
    gWaves = 3;
    Random::global().setSeed(5);
    auto a = makeWorld();
    auto b = makeWorld();
    // Kept as a number because later changes to the global and the random state reach both worlds,
    // so hashing the second world again would give no fixed reference.
    const std::uint64_t base = stateHash(*a);
    EXPECT_EQ(stateHash(*b), base) << "two worlds built alike";
    EXPECT_EQ(stateHash(*a), base) << "hashing changes nothing";

    // A change paired with the step that takes it back. The undo must restore the exact starting
    // value, since the next change is measured against the same base hash.
    struct Change {
        const char* what;
        std::function<void(Engine&)> apply;
        std::function<void(Engine&)> undo;
    };
    // Each entry touches one kind of state. The random state is moved by drawing a number and
    // restored by seeding with 5 again; the active flag is undone through findAny, because the
    // object is inactive by then.
    const std::vector<Change> changes = {
        {"a position", [](Engine& e) { e.scene().find("Boat")->transform().setPosition({1, 0, 2.001f}); },
         [](Engine& e) { e.scene().find("Boat")->transform().setPosition({1, 0, 2}); }},
        {"a rotation", [](Engine& e) { e.scene().find("Boat")->transform().setEulerAngles({0, 1, 0}); },
         [](Engine& e) { e.scene().find("Boat")->transform().setEulerAngles({0, 0, 0}); }},
        {"a velocity", [](Engine& e) { e.scene().find("Boat")->getComponent<Rigidbody>()->setVelocity({0, 0, 1}); },
         [](Engine& e) { e.scene().find("Boat")->getComponent<Rigidbody>()->setVelocity({0, 0, 0}); }},
        {"a counter", [](Engine& e) { e.scene().find("Score")->getComponent<Tally>()->count = 1; },
         [](Engine& e) { e.scene().find("Score")->getComponent<Tally>()->count = 0; }},
        {"a reference", [](Engine& e) { e.scene().find("Score")->getComponent<Tally>()->watched = nullptr; },
         [](Engine& e) { e.scene().find("Score")->getComponent<Tally>()->watched = e.scene().find("Boat"); }},
        {"a global", [](Engine&) { gWaves = 4; }, [](Engine&) { gWaves = 3; }},
        {"the random state", [](Engine&) { Random::global().next(); }, [](Engine&) { Random::global().setSeed(5); }},
        {"an active flag", [](Engine& e) { e.scene().find("Score")->setActive(false); },
         [](Engine& e) { e.scene().findAny("Score")->setActive(true); }},
    };
    // No frame runs between a change and its undo, so a velocity set here has no time to move the
    // boat and leave a trace in its position.
    for (const Change& c : changes) {
        c.apply(*a);
        EXPECT_NE(stateHash(*a), base) << c.what;
        c.undo(*a);
        EXPECT_EQ(stateHash(*a), base) << c.what << " undone";
    }
    // Nothing in this world moves by itself, so the difference comes from time having passed.
    a->frame(1.0 / 60.0);
    EXPECT_NE(stateHash(*a), base) << "a frame moves the clock";
}

TEST(StateHashTest, HashLineShowsTheFrameAndSixteenHexDigits) {
    // The hash is zero-padded to a fixed width: 0xf is written as fifteen zeros and an f.
    EXPECT_EQ(stateHashLine(120, 0x0123456789abcdefULL), "hash frame 120: 0123456789abcdef");
    EXPECT_EQ(stateHashLine(0, 0xfULL), "hash frame 0: 000000000000000f");
}

// Every event of one run, pushed as the window, a script and an autoplay would push them, at chosen frames.
struct Pushed {
    // The number of frames already stepped when the event is pushed; 0 means before the first
    // step.
    long long frame;
    std::function<void(Input&)> push;
};

class InputRecorderTest : public EngineFixture {};

TEST_F(InputRecorderTest, ARecordingReplaysTheSameEventsOnTheSameFramesAndEndsOnTheLastFrame) {
    // Must stay sorted by frame, because the loop below walks it with one index that moves
    // forward. Fractions such as 101/3 are there to show that the script's text brings back the
    // same float values.
    const std::vector<Pushed> run = {
        {0, [](Input& in) { in.mouseButtonEvent(0, true, {0.1f, 719.3f}); }},
        {0, [](Input& in) { in.mouseMove({12.345678f, 1e-3f}); }}, // two events before one frame
        {3, [](Input& in) { in.mouseButtonEvent(0, false, {12.345678f, 1e-3f}); }},
        {3, [](Input& in) { in.mouseButtonEvent(1, true, {640, 360}, false); }},
        {4, [](Input& in) { in.fingerEvent(2, TouchPhase::Began, {100.25f, 50.5f}); }},
        {5, [](Input& in) { in.fingerEvent(2, TouchPhase::Moved, {101.0f / 3.0f, 50.5f}); }},
        {9, [](Input& in) { in.fingerEvent(2, TouchPhase::Ended, {101.0f / 3.0f, 51}); }},
        {9, [](Input& in) { in.keyEvent("space", true); }},
        {10, [](Input& in) { in.keyEvent("space", false); }},
        {10, [](Input& in) { in.keyEvent("pad start", true); }}, // a name with a space
        {10, [](Input& in) { in.scrollEvent(-1.25f); }},
        {11, [](Input& in) { in.keyEvent("pad start", false); }},
        {11, [](Input& in) { // what a layer makes of other events: the replay makes it again
             // While this object lives, the events pushed are marked as derived, and the recorder
             // leaves them out. Recording them would make them happen twice in a replay.
             Input::Derived derived(in);
             in.fingerEvent(7, TouchPhase::Began, {5, 5});
         }},
        {11, [](Input& in) { in.setAcceleration({0.3f, -0.1f, -0.95f}); }},
        {12, [](Input& in) { in.setAcceleration({0.3f, -0.1f, -0.95f}); }}, // unchanged: no event
        {13, [](Input& in) { in.setDeviceAxis("LookX", 0.75f); }},
        {14, [](Input& in) { in.setDeviceAxis("LookX", 0.75f); }}, // unchanged: no event
        {15, [](Input& in) { in.setDeviceAxis("LookX", 0.0f); }},
    };
    // The last event comes before frame 15, so the recording must also carry the quiet frames
    // after it for the replay to stop at 20.
    constexpr long long kFrames = 20; // the run goes on after its last event

    // Created before the first event is pushed, so that the recording starts with frame 0.
    InputRecorder recording(engine().input(), tempDir() + "/run.tws");
    size_t next = 0;
    for (long long f = 0; f < kFrames; ++f) {
        // Pushes everything due on this frame before the step, so several events can fall in one
        // frame in their listed order.
        while (next < run.size() && run[next].frame == f)
            run[next++].push(engine().input());
        step();
    }
    std::string error;
    // Finishing writes the script to run.tws, which the replay below loads, so a failure has to
    // end the test here.
    ASSERT_TRUE(recording.finish(error)) << error;
    const std::string recorded = recording.text();
    EXPECT_NE(recorded.find("button-only"), std::string::npos);
    EXPECT_NE(recorded.find("wheel -1.25"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("key down \"pad start\""), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("touch 7"), std::string::npos) << "a derived event is left out";
    // The second search starts one character past the first hit, so it finds a match only if the
    // word occurs twice.
    EXPECT_EQ(recorded.find("tilt", recorded.find("tilt") + 1), std::string::npos) << "an unchanged tilt is no event";
    EXPECT_NE(recorded.find("axis LookX 0.75\n"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("axis LookX 0.75", recorded.find("axis LookX 0.75") + 1), std::string::npos)
        << "an unchanged axis is no event";

    // The same script played into another engine gives back the same events, and stops on the same frame.
    Engine replay;
    // A second recorder listens to the replaying engine and must be in place before the driver
    // runs, or it would miss the first events.
    InputRecorder again(replay.input(), tempDir() + "/again.tws");
    AutomationRunner runner(replay, AutomationScript::load(tempDir() + "/run.tws"));
    HeadlessDriver driver;
    // The driver calls the runner before each frame, which is when the script's events enter the
    // new engine, just as they were pushed before each step above.
    driver.run(replay, RunOptions{}, [&] { return runner.beforeFrame(); });
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.exitCode(), 0);
    EXPECT_EQ(driver.framesRun(), kFrames);
    ASSERT_TRUE(again.finish(error)) << error;
    // Comparing the whole text covers the order of events, their frames and their values at once.
    EXPECT_EQ(again.text(), recorded);
}

TEST_F(InputRecorderTest, AnUnwritableFileIsReportedByName) {
    // The folders in this path do not exist, so the file cannot be created. The test expects the
    // problem to come back from finish as a message, not as an exception.
    InputRecorder recording(engine().input(), tempDir() + "/no/such/folder/run.tws");
    engine().input().keyEvent("a", true);
    std::string error;
    EXPECT_FALSE(recording.finish(error));
    EXPECT_NE(error.find("no/such/folder/run.tws"), std::string::npos) << error;
}

} // namespace
} // namespace tw::test
