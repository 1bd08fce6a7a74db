// The strike post's range control (its three states, the one strike, the slow motion and the strike
// missile's run), the trigger that removes what enters it, and the hit counters of the simple targets.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/EventBroadcaster.h"
#include "enemies/JetF16.h"
#include "enemies/OilTank.h"
#include "enemies/RangeCheckScript.h"
#include "enemies/ShipDestroy.h"
#include "enemies/Vehicle.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace {

// Each target is hit once per entry in its answers, so the list also sets how many hits it takes.
// JetF16 and OilTank answer true on the third hit and Vehicle on the fifth; the hits after that
// answer false again, so a wreck is not reported twice.
TEST(HitCounterTest, EachTargetReportsDestructionOnItsOneDestroyingHit) {
    struct Case {
        const char* what;
        std::unique_ptr<HitCounter> target;
        std::vector<bool> answers;
    };
    Case cases[3];
    cases[0] = {"JetF16", std::make_unique<JetF16>(), {false, false, true, false, false}};
    cases[1] = {"OilTank", std::make_unique<OilTank>(), {false, false, true, false}};
    cases[2] = {"Vehicle", std::make_unique<Vehicle>(), {false, false, false, false, true, false}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> got;
        for (size_t i = 0; i < c.answers.size(); ++i)
            got.push_back(c.target->DoDamage());
        EXPECT_EQ(got, c.answers);
    }
}

// A strike post: the HUD camera high above with the strike button in view, the strike control on
// "StrikeControl" centred on "Player" at the origin, the missile camera (off) and a base "Base" (a small
// trigger on the layer "EnemyBase") placed by each test.
class RangeCheckTest : public tw::test::GameFixture {
protected:
    RangeCheckTest() : GameFixture({.weapons = true}) {
        tw::GameObject* hud = scene().createObject("HUDCamera");
        hud->transform().setPosition({0, 3000, 0});
        hud->addComponent<tw::Camera>()->depth = 1;
        // A child of the HUD camera, 10 units in front of it, so it stays in view and a touch can
        // be aimed at it through that camera.
        tw::GameObject* button = scene().createObject("StrikeButton", &hud->transform());
        button->setTag("FireButton");
        button->transform().setLocalPosition({0, 0, 10});
        button->addComponent<tw::BoxCollider>()->size = {2, 2, 0.2f};
        button->addComponent<tw::SpriteRenderer>()->sprite = {"hud_fire_button"};
        tw::GameObject* camera = scene().createObject("MissileCamera");
        // The camera component is on but its object is off, so the tests read the object's active
        // state to see whether the missile view is shown.
        camera->addComponent<tw::Camera>()->setEnabled(true);
        camera->setActive(false);
        tw::GameObject* control = scene().createObject("StrikeControl");
        control->transform().setPosition({0, 20, 0});
        range = control->addComponent<RangeCheckScript>();
        range->player.reset(&player());
        range->FireButton.reset(button);
        range->HudCamera.reset(hud->getComponent<tw::Camera>());
        range->MissileCamera.reset(camera);
        range->prefab_timer.reset(&engine().prefabs().get("Timer"));
        range->MissileProjectile.reset(&engine().prefabs().get("StrikeMissile"));
        range->PressedStrikeButton = {"hud_fire_ring_inner"};
        range->Spawn.reset(control);
        EventBroadcaster::ObjectDestroyedEventMsg.subscribe({*this, &RangeCheckTest::onObject});
    }
    // Must name the same object and method as the subscription, or the static event would keep
    // calling a fixture that is gone.
    ~RangeCheckTest() override { EventBroadcaster::ObjectDestroyedEventMsg.unsubscribe({*this, &RangeCheckTest::onObject}); }
    void onObject() { note("object"); }
    // The radius is 1, so the nearest point of the base lies one unit closer than the distance
    // given. The tag can be chosen because a strike on an Untagged base launches no missile.
    tw::GameObject& base(float distance, const char* tag = "Enemy") {
        tw::GameObject* b = scene().createObject("Base");
        b->setTag(tag);
        b->setLayer(tw::Physics::layerIndex("EnemyBase"));
        b->transform().setPosition({0, 0, distance});
        auto* c = b->addComponent<tw::SphereCollider>();
        c->radius = 1.0f;
        c->isTrigger = true;
        return *b;
    }
    bool buttonShown() { return scene().findAny("StrikeButton")->activeSelf(); }
    // Touches the button where it appears on screen. The point is worked out once, before the
    // touch, because the button may be hidden by the time the finger lifts. Each phase gets a
    // frame of its own.
    void tap() {
        tw::Camera& hud = *scene().find("HUDCamera")->getComponent<tw::Camera>();
        const glm::vec2 at(hud.worldToScreenPoint(scene().findAny("StrikeButton")->transform().position()));
        engine().input().fingerEvent(1, tw::TouchPhase::Began, at);
        step();
        engine().input().fingerEvent(1, tw::TouchPhase::Ended, at);
        step();
    }
    // Counts game time, not frames: at a time scale of 0.5 the same span takes twice as many
    // frames. The small allowance keeps a rounding error from adding a whole frame. The scale must
    // stay above 0, or the loop would not end.
    void stepGame(double seconds) {
        const double end = engine().time().time() + seconds - 1e-6;
        while (engine().time().time() < end)
            step();
    }
    RangeCheckScript* range = nullptr;
};

TEST_F(RangeCheckTest, TheButtonShowsOnlyWhileABaseIsInReachAndTheStrikeIsNotCalled) {
    struct Case {
        float distance; // of the base's nearest point; < 0 for no base
        bool shown;
    } cases[] = {{-1.0f, false}, {1005.0f, false}, {995.0f, true}, {300.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Adds the radius of 1, so 995 puts the centre at 996 and the near side at 995. The cases
        // bracket the reach between 995 and 1005 units.
        tw::GameObject* b = c.distance >= 0 ? &base(c.distance + 1.0f) : nullptr;
        step();
        EXPECT_EQ(buttonShown(), c.shown);
        if (b)
            scene().destroyImmediate(b);
    }
}

TEST_F(RangeCheckTest, ATapCallsTheOneStrikeThatSlowsTheGameAndFliesToTheBaseAt400UnitsPerSecond) {
    tw::GameObject& b = base(600.0f);
    // Waits past the first second, within which a strike is used up without a missile.
    stepGame(1.05);
    ASSERT_TRUE(buttonShown());
    tap();
    EXPECT_TRUE(range->FireButtonTapped);
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(scene().findAny("StrikeButton")->getComponent<tw::SpriteRenderer>()->sprite.name, "hud_fire_ring_inner");
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.5f);
    EXPECT_TRUE(scene().findAny("MissileCamera")->activeSelf());
    tw::GameObject* missile = range->strikeMissile();
    ASSERT_NE(missile, nullptr);
    EXPECT_GT(glm::dot(missile->transform().forward(), glm::normalize(b.transform().position() - glm::vec3(0, 20, 0))),
              0.999f) << "it faces the base";
    const glm::vec3 from = missile->transform().position();
    // At 400 units a second, half a second of game time covers 200 units. The tolerance of 8 takes
    // in a frame more or less.
    stepGame(0.5);
    EXPECT_NEAR(glm::distance(range->strikeMissile()->transform().position(), from), 200.0f, 8.0f);

    // With the 0.5 s above this makes 2 s, while 600 units need only 1.5 s, so the burst is over
    // when the checks run.
    stepGame(1.5); // 600 units in all: at the base, where its own burst puts the game back to normal speed
    EXPECT_EQ(range->strikeMissile(), nullptr);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_NE(scene().find("Base"), nullptr) << "the strike does not remove the base itself";
    EXPECT_EQ(count("object"), 1) << "the strike counts as one destroyed object";

    step(10);
    EXPECT_FALSE(buttonShown()) << "one strike per level";
}

// Both taps use up the strike, but they differ in time scale: the early one still slows the game
// to 0.5, the one on an untagged base leaves it at 1. The button shows in both cases, so seeing it
// does not mean that a missile will fly.
TEST_F(RangeCheckTest, AStrikeCalledTooEarlyOrOnABaseNotTaggedEnemyIsUsedUpWithoutAMissile) {
    struct Case {
        const char* what;
        double waitFirst; // seconds of game time before the tap
        const char* tag;
        float timeScale;  // after the tap
    } cases[] = {{"within the first second", 0.3, "Enemy", 0.5f}, {"base not tagged Enemy", 1.2, "Untagged", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base(500.0f, c.tag);
        stepGame(c.waitFirst);
        ASSERT_TRUE(buttonShown());
        tap();
        EXPECT_TRUE(range->FireButtonTapped);
        EXPECT_FALSE(buttonShown());
        EXPECT_EQ(range->strikeMissile(), nullptr);
        EXPECT_FALSE(scene().findAny("MissileCamera")->activeSelf());
        EXPECT_FLOAT_EQ(engine().time().timeScale(), c.timeScale);
        // A fresh control for the next case.
        scene().destroyImmediate(scene().find("Base"));
        // The control is reused, so the spent tap and the slowed time of the first case are undone
        // by hand before start runs again.
        range->FireButtonTapped = false;
        engine().time().setTimeScale(1.0f);
        range->start();
    }
}

TEST_F(RangeCheckTest, ATriggerRemovesWhateverEntersIt) {
    tw::GameObject* edge = scene().createObject("Edge");
    edge->transform().setPosition({0, 50, 0});
    auto* zone = edge->addComponent<tw::BoxCollider>();
    zone->size = {20, 20, 20};
    zone->isTrigger = true;
    edge->addComponent<ShipDestroy>();
    tw::GameObject* ship = scene().createObject("Ship");
    ship->transform().setPosition({0, 50, -30});
    ship->addComponent<tw::BoxCollider>()->size = {2, 2, 2};
    auto* body = ship->addComponent<tw::Rigidbody>();
    body->useGravity = false;
    // The ship's front starts at z = -29 and the zone's near face is at z = -10. The gap of 19
    // units takes 0.95 s at 20 units a second, well within the 2 s stepped.
    body->setVelocity({0, 0, 20});
    stepGame(2.0);
    EXPECT_EQ(scene().findAny("Ship"), nullptr);
    EXPECT_NE(scene().findAny("Edge"), nullptr);
}

} // namespace
