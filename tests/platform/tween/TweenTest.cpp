/*
 * Runs tweens frame by frame on the fixture's engine and checks where objects stand after exact
 * frame counts. Each test creates objects in the scene, starts tweens through the engine's Tweens,
 * steps a number of 1/60 s frames and reads the transforms or the handle. Completion messages go
 * to a Recorder component, whose shared journal is counted by pings(). The number and order of the
 * step calls are part of what is tested, so a changed duration or delay needs new step counts.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
namespace {

// One second of frames at the fixture's 1/60 s.
constexpr int kSecond = 60;

class TweenTest : public EngineFixture {
protected:
    TweenTest() : tweens(Tweens::of(engine())) {
        Recorder::registerType(engine().registry());
        // The journal is static and outlives a test, so entries left by an earlier one would raise
        // the first count here.
        Recorder::journal().clear();
    }

    GameObject* make(const char* name, Transform* parent = nullptr) { return scene().createObject(name, parent); }
    // Counts over the whole journal, whichever object received the message. The total only grows
    // within a test, so checks compare running totals: 1, then 2, then still 2.
    int pings() const {
        const auto& j = Recorder::journal();
        return int(std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.ends_with(".Ping"); }));
    }

    Tweens& tweens;
};

// The tolerance bounds the length of the difference, not each component on its own.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST_F(TweenTest, EachKindEndsExactlyOnItsTargetAfterItsDuration) {
    // The moved and doubled parent makes world and local values differ: a child at local (1, 1, 1)
    // stands at world (12, 2, 2). Raising it by 6 gives local y 7 in Self space but world y 8 in
    // world space, so mixing up the spaces fails a case.
    GameObject* parent = make("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});

    struct Case {
        const char* what;
        std::function<TweenHandle(Tweens&, GameObject&)> start;
        std::function<glm::vec3(GameObject&)> read;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"world move of a child",
         [](Tweens& t, GameObject& o) {
             return t.moveTo(o, {1, 2, 3}, 1.0f);
         },
         [](GameObject& o) { return o.transform().position(); },
         {1, 2, 3}},
        {"local move by",
         [](Tweens& t, GameObject& o) {
             return t.moveBy(o, {0, 6, 0}, 1.0f).space(Space::Self);
         },
         [](GameObject& o) { return o.transform().localPosition(); },
         {1, 7, 1}},
        {"world move by",
         [](Tweens& t, GameObject& o) {
             return t.moveBy(o, {0, 6, 0}, 1.0f);
         },
         [](GameObject& o) { return o.transform().position(); },
         {12, 8, 2}}, // parent scale 2: world (12, 2, 2)
        {"scale, z left alone",
         [](Tweens& t, GameObject& o) {
             // The z target of 9 is far from the starting 0.5, so a write to the excluded axis
             // would show.
             return t.scaleTo(o, {1.4f, 1.4f, 9}, 1.0f).axes(true, true, false);
         },
         [](GameObject& o) { return o.transform().localScale(); },
         {1.4f, 1.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = make("O", &parent->transform());
        o->transform().setLocalPosition({1, 1, 1});
        o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        TweenHandle h = c.start(tweens, *o);
        // Stopping at frame 59 and then taking one more pins the end to frame 60: a tween one
        // frame short fails the first checks, one frame late the second.
        step(kSecond - 1);
        EXPECT_TRUE(h.active());
        EXPECT_GT(glm::distance(c.read(*o), c.expected), 1e-3f) << "arrived a frame early";
        step(1);
        EXPECT_FALSE(h.active());
        expectNear(c.read(*o), c.expected);
        // An ended tween must leave its value standing, so ten idle frames may not move the
        // object.
        step(10);
        expectNear(c.read(*o), c.expected);
        EXPECT_FALSE(tweens.isTweening(*o));
        scene().destroyImmediate(o);
    }
}

TEST_F(TweenTest, EasingByNameShapesTheRun) {
    struct Case {
        const char* name;
        float atHalf; // fraction of the way at half time
    };
    // An unknown name falls back to linear, hence 0.5. The elastic curve is already past its
    // target at half time: x is 10.15625 on the way to 10.
    const Case cases[] = {
        {"linear", 0.5f}, {"easeInQuad", 0.25f}, {"easeOutElastic", 1.015625f}, {"noSuchCurve", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case, so the message about the unknown name cannot leak into the check
        // of another case.
        LogCapture log;
        GameObject* o = make("O");
        tweens.moveTo(*o, {10, 0, 0}, 1.0f).ease(c.name);
        step(kSecond / 2);
        EXPECT_NEAR(o->transform().position().x, 10.0f * c.atHalf, 1e-3f);
        EXPECT_EQ(log.contains("noSuchCurve"), !easeByName(c.name).has_value());
        scene().destroyImmediate(o);
    }
}

TEST_F(TweenTest, NewerTweenOfTheSameKindTakesOver) {
    GameObject* o = make("O");
    tweens.scaleTo(*o, {2, 2, 2}, 1.0f);
    tweens.moveTo(*o, {5, 0, 0}, 1.0f); // another kind: untouched by the scale takeover
    step(15);
    tweens.scaleTo(*o, {3, 3, 3}, 0.5f);
    step(kSecond / 2);
    expectNear(o->transform().localScale(), {3, 3, 3});
    // The newer tween ends at frame 45 (15 + 30), while the first was due at frame 60. Running
    // well past that shows the first one is really gone.
    step(2 * kSecond); // the first scale tween must not come back and end on its own target
    expectNear(o->transform().localScale(), {3, 3, 3});
    expectNear(o->transform().position(), {5, 0, 0});
}

// A delayed tween takes over when it starts, not when it is made: the block grows for 0.5 s, then
// shrinks back from wherever the growth had got to.
TEST_F(TweenTest, DelayedTweenTakesOverWhenItStarts) {
    GameObject* o = make("Block");
    tweens.scaleTo(*o, {1.4f, 1.4f, 1}, 1.0f);
    tweens.scaleTo(*o, {1, 1, 1}, 1.0f).delay(0.5f);
    step(kSecond / 2);
    float grown = o->transform().localScale().x;
    EXPECT_GT(grown, 1.1f);
    EXPECT_LT(grown, 1.4f);
    // Left alone, the growth would reach 1.4 at this point, so a scale below the one at 0.5 s
    // proves the takeover. The shrink runs from 0.5 s to 1.5 s.
    step(kSecond / 2);
    EXPECT_LT(o->transform().localScale().x, grown) << "shrinking by 1.0 s";
    step(kSecond / 2);
    expectNear(o->transform().localScale(), {1, 1, 1});
    step(kSecond);
    expectNear(o->transform().localScale(), {1, 1, 1});

    // An older tween still waiting is ended too when a newer one starts, so the newest target holds.
    GameObject* p = make("P");
    // If this one survived its wait, it would reach 5 at 0.6 s; two seconds of frames go past
    // that.
    tweens.scaleTo(*p, {5, 5, 5}, 0.1f).delay(0.5f);
    tweens.scaleTo(*p, {2, 2, 2}, 0.1f);
    step(2 * kSecond);
    expectNear(p->transform().localScale(), {2, 2, 2});
}

TEST_F(TweenTest, CompletionMessageArrivesOnceAfterDelayAndRun) {
    GameObject* controller = make("GameController");
    controller->addComponent<Recorder>();
    GameObject* anim = make("LevelStartanim");
    // Delay and run add up: 2 s + 1 s puts this completion on frame 180, while the plain delay
    // below completes on frame 30. The steps stop at 30, 90, 179 and 180.
    tweens.moveBy(*anim, {0, 6, 0}, 1.0f).ease(Ease::easeInOutExpo).delay(2.0f).onComplete(*controller, "Ping");
    tweens.delay(*anim, 0.5f).onComplete(*controller, "Ping");

    step(kSecond / 2);
    EXPECT_EQ(pings(), 1) << "the plain delay";
    step(kSecond);
    EXPECT_EQ(anim->transform().position().y, 0.0f) << "still in its start delay at 1.5 s";
    step(kSecond + kSecond / 2 - 1);
    EXPECT_EQ(pings(), 1);
    step(1);
    EXPECT_EQ(pings(), 2);
    expectNear(anim->transform().position(), {0, 6, 0});
    step(3 * kSecond);
    EXPECT_EQ(pings(), 2);

    // Taken over or cancelled: no completion call.
    GameObject* o = make("O");
    tweens.moveTo(*o, {1, 0, 0}, 0.5f).onComplete(*controller, "Ping");
    TweenHandle h = tweens.scaleTo(*o, {2, 2, 2}, 0.5f).onComplete(*controller, "Ping");
    // One frame lets both tweens get under way, so the takeover and the cancel hit running tweens.
    step(1);
    tweens.moveTo(*o, {2, 0, 0}, 0.5f);
    h.cancel();
    step(kSecond);
    EXPECT_EQ(pings(), 2);
    expectNear(o->transform().position(), {2, 0, 0});
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameObject) {
    GameObject* fish = make("Fish");
    int completions = 0;
    tweens.moveTo(*fish, {10, 0, 0}, 0.5f).onComplete([&] {
        ++completions;
        // The new tween has the same kind and object as the one just completing, so ending the old
        // one must not take the new one with it. Two runs of 30 frames fit into 60 only if the
        // second starts in the frame that completes the first.
        tweens.moveTo(*fish, {10, 0, 10}, 0.5f).onComplete([&] { ++completions; });
    });
    step(kSecond / 2);
    expectNear(fish->transform().position(), {10, 0, 0});
    step(kSecond / 2);
    expectNear(fish->transform().position(), {10, 0, 10});
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameStandsStill) {
    GameObject* scaled = make("Scaled");
    GameObject* real = make("Real");
    engine().time().setTimeScale(0.0f);
    tweens.moveTo(*scaled, {4, 0, 0}, 1.0f);
    tweens.moveTo(*real, {4, 0, 0}, 1.0f).realTime().delay(0.5f);
    // 0.5 s of delay and 1 s of run make 90 frames, both counted in real time. The other tween
    // gets no time at all, yet still counts as active.
    step(kSecond + kSecond / 2);
    expectNear(real->transform().position(), {4, 0, 0});
    expectNear(scaled->transform().position(), {0, 0, 0});
    EXPECT_TRUE(tweens.isTweening(*scaled));

    engine().time().setTimeScale(0.5f); // half speed: the scaled one needs two seconds
    // One real second at half speed is half a game second, so the object is at 2 of 4. Any
    // progress during the standstill would put it further on.
    step(kSecond);
    expectNear(scaled->transform().position(), {2, 0, 0}, 1e-3f);
    step(kSecond);
    expectNear(scaled->transform().position(), {4, 0, 0});
}

TEST_F(TweenTest, SpeedGovernsOverTheDuration) {
    GameObject* missile = make("Missile");
    missile->transform().setPosition({0, 0, 100});
    tweens.moveTo(*missile, {0, 0, 300}, 0.5f).speed(400.0f); // 200 units at 400/s: 0.5 s either way
    GameObject* slow = make("Slow");
    tweens.moveTo(*slow, {0, 20, 0}, 5.0f).speed(40.0f); // 20 units at 40/s: 0.5 s, not 5
    // After 15 frames both are halfway through their 0.5 s: 100 of 200 units and 10 of 20.
    step(kSecond / 4);
    expectNear(missile->transform().position(), {0, 0, 200}, 1e-3f);
    expectNear(slow->transform().position(), {0, 10, 0}, 1e-3f);
    step(kSecond / 4);
    expectNear(missile->transform().position(), {0, 0, 300});
    expectNear(slow->transform().position(), {0, 20, 0});
    EXPECT_FALSE(tweens.isTweening(*slow));
}

TEST_F(TweenTest, MissingOrDestroyedObjectsEndTheTweenQuietly) {
    GameObject* controller = make("Controller");
    controller->addComponent<Recorder>();
    GameObject* o = make("O");
    tweens.moveTo(*o, {1, 0, 0}, 0.5f).onComplete(*controller, "Ping");
    GameObject* receiver = make("Receiver");
    receiver->addComponent<Recorder>();
    GameObject* p = make("P");
    tweens.delay(*p, 0.2f).onComplete(*receiver, "Ping");
    // Five frames are about 0.08 s, so both tweens are still running when the objects go: one
    // loses its target, the other only the receiver of its message.
    step(5);
    scene().destroy(o);
    scene().destroy(receiver);
    step(kSecond);
    EXPECT_EQ(pings(), 0);
    EXPECT_FALSE(tweens.isTweening(*p));

    LogCapture log;
    // A null target still yields a handle that can be chained, here with ease, but it is never
    // active and the log mentions it.
    TweenHandle h = tweens.moveTo(static_cast<GameObject*>(nullptr), {1, 1, 1}, 1.0f).ease("easeInSine");
    EXPECT_FALSE(h.active());
    EXPECT_TRUE(log.contains("Tween"));
    step(kSecond);
}

} // namespace
} // namespace tw::test
