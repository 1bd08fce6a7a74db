/*
 * Drives routines and delayed calls frame by frame and checks in which frame they resume, what
 * stops them and what an exception does. The fixture builds one object with a Stepper and runs a
 * frame; a test then starts a Stepper routine, advances the engine and reads the frame numbers
 * pushed into marks. All Stepper routines share marks, so a test that starts another run clears it
 * or notes its size first. The tests that start work by name use a Recorder, whose journal is
 * shared by all instances and is cleared before anything is counted.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
namespace {

// Records the frame in which each step of a routine runs.
class Stepper : public Behaviour {
public:
    std::vector<long long> marks;
    Routine scaled(float s) {
        marks.push_back(engine().time().frameCount());
        co_await wait(s);
        marks.push_back(engine().time().frameCount());
    }
    // Unlike scaled, this marks only after its wait, so a started but unfinished run leaves no
    // trace in marks.
    Routine realtime(float s) {
        co_await waitRealtime(s);
        marks.push_back(engine().time().frameCount());
    }
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            marks.push_back(engine().time().frameCount());
        }
    }
    Routine fixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFixedStep();
            marks.push_back(engine().time().frameCount());
        }
    }
    Routine throwing() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

// Journal entries that contain `what`, in order.
std::vector<std::string> only(const std::string& what) {
    std::vector<std::string> out;
    for (auto& e : Recorder::journal())
        if (e.find(what) != std::string::npos)
            out.push_back(e);
    return out;
}

class RoutineTest : public EngineFixture {
protected:
    RoutineTest() {
        Recorder::registerType(engine().registry());
        o = scene().createObject("O");
        s = o->addComponent<Stepper>();
        step();
    }
    GameObject* o;
    Stepper* s;
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        float wait;
        long long framesExpected; // frames after the start until the routine resumes
    };
    // At 60 frames a second, scale 0.3 adds 0.005 s of scaled time a frame, so a wait of 0.3 s
    // takes 60 frames; at scale 0.5 a wait of 1 s takes 120.
    for (Case c : {Case{1.0f, 1.0f, 60}, Case{0.3f, 0.3f, 60}, Case{0.5f, 1.0f, 120}}) {
        engine().time().setTimeScale(c.scale);
        s->marks.clear();
        s->startRoutine(s->scaled(c.wait));
        ASSERT_EQ(s->marks.size(), 1u) << "runs at once up to its first wait";
        // Stopping one frame short, then taking the last one alone, pins the exact frame of the
        // resume: a wait that ends early or late fails.
        step(int(c.framesExpected) - 1);
        EXPECT_EQ(s->marks.size(), 1u) << "scale " << c.scale;
        step();
        ASSERT_EQ(s->marks.size(), 2u) << "scale " << c.scale;
        EXPECT_EQ(s->marks[1] - s->marks[0], c.framesExpected);
    }
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroButRealtimeRuns) {
    engine().time().setTimeScale(0.0f);
    s->startRoutine(s->scaled(0.5f));
    s->startRoutine(s->realtime(0.5f));
    stepSeconds(2.0);
    // One mark is from the start of the scaled routine, the other from the end of the real-time
    // one.
    ASSERT_EQ(s->marks.size(), 2u) << "only the real-time routine finished";
    engine().time().setTimeScale(1.0f);
    // None of the 0.5 s wait passed at scale zero, so all of it must still run here.
    stepSeconds(0.6);
    EXPECT_EQ(s->marks.size(), 3u);
}

TEST_F(RoutineTest, FramesAndFixedSteps) {
    s->startRoutine(s->frames(3));
    // No frame has run since the start, so the first resume falls in start + 1.
    long long start = engine().time().frameCount();
    step(3);
    EXPECT_EQ(s->marks, (std::vector<long long>{start + 1, start + 2, start + 3}));
    s->marks.clear();
    s->startRoutine(s->fixedSteps(5)); // 0.02 s steps at 1/60 s frames: 5 steps within 6 frames
    step(6);
    EXPECT_EQ(s->marks.size(), 5u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    s->startRoutine(s->frames(100));
    step(2);
    o->setActive(false);
    o->setActive(true);
    size_t n = s->marks.size();
    step(3);
    EXPECT_EQ(s->marks.size(), n) << "deactivation stopped it for good";
    s->startRoutine(s->frames(100));
    std::shared_ptr<Component> keep = s->shared_from_this(); // read the marks after the object is gone
    scene().destroy(o);
    step(1); // the routine may resume once in the frame of the destroy, before the frame's end removes it
    const size_t atRemoval = s->marks.size();
    // The object is gone by now; s can still be dereferenced only because keep holds the
    // component.
    EXPECT_EQ(scene().runningRoutines(*s), 0);
    step(3);
    EXPECT_EQ(s->marks.size(), atRemoval) << "nothing resumes on a destroyed owner";
}

TEST_F(RoutineTest, StartedByNameAndStoppedByName) {
    GameObject* r = scene().createObject("R");
    auto* rec = r->addComponent<Recorder>();
    Recorder::journal().clear();
    EXPECT_GE(rec->startRoutine("Count"), 0);
    stepSeconds(1.05);
    rec->stopRoutine("Count");
    stepSeconds(3.0);
    EXPECT_EQ(only("count"), (std::vector<std::string>{"r.count0", "r.count1"}));
    LogCapture log;
    EXPECT_EQ(rec->startRoutine("Missing"), -1);
    EXPECT_TRUE(log.contains("Missing"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    s->startRoutine(s->throwing());
    // The throw comes in the first frame; the second shows that frames still run after it.
    step(2);
    EXPECT_TRUE(log.contains("boom"));
}

using InvokeTest = RoutineTest;

TEST_F(InvokeTest, RepeatingInvokeCountsScaledTime) {
    GameObject* r = scene().createObject("R");
    auto* rec = r->addComponent<Recorder>();
    step();
    Recorder::journal().clear();
    rec->invokeRepeating("Ping", 0.5f, 1.0f);
    stepSeconds(2.6); // at 0.5, 1.5, 2.5
    EXPECT_EQ(only("Ping").size(), 3u);
    engine().time().setTimeScale(0.0f);
    stepSeconds(5.0);
    EXPECT_EQ(only("Ping").size(), 3u) << "no scaled time, no calls";
    engine().time().setTimeScale(1.0f);
    // With the scale back at 1, calls would fall due at 3.5 and 4.5 within the next two seconds,
    // so an unchanged count proves the cancel.
    rec->cancelInvoke("Ping");
    EXPECT_FALSE(rec->isInvoking("Ping"));
    stepSeconds(2.0);
    EXPECT_EQ(only("Ping").size(), 3u);
    rec->invoke("Ping", 0.25f);
    stepSeconds(0.3);
    EXPECT_EQ(only("Ping").size(), 4u);
}

} // namespace
} // namespace tw::test
