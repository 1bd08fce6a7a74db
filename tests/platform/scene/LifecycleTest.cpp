/*
 * Checks when the engine calls a behaviour's callbacks as objects are created, activated, disabled
 * and destroyed, and how fixed steps follow scaled time. Recorder components write
 * "label.callback" lines to one shared journal, and the tests compare it with the expected
 * sequence or count calls on the component. Most journal tests clear it between phases so that
 * each comparison covers one phase.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace tw::test {
namespace {

class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() {
        Recorder::registerType(engine().registry());
        // The journal is static and outlives a fixture, so entries from an earlier test would
        // otherwise leak into this one.
        Recorder::journal().clear();
    }
    std::vector<std::string>& j() { return Recorder::journal(); }
};

TEST_F(LifecycleTest, CallBacksRunInEngineOrder) {
    // A detached object does not wake until activate, which leaves time to set the labels that
    // awake will print.
    GameObject* a = scene().createDetached("A");
    a->addComponent<Recorder>()->label = "a";
    GameObject* b = scene().createDetached("B", &a->transform());
    b->addComponent<Recorder>()->label = "b";
    scene().activate(*a);
    EXPECT_EQ(j(), (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    j().clear();
    step();
    // Each callback runs for both objects before the next kind begins, whereas awake and onEnable
    // run as a pair per object, parent first.
    EXPECT_EQ(j(), (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.lateUpdate",
                                             "b.lateUpdate"}));
    j().clear();
    scene().destroy(a);
    EXPECT_TRUE(j().empty()) << "removal waits for the end of the frame";
    step();
    // Children are disabled with their parent, then every component is destroyed.
    EXPECT_EQ(j(), (std::vector<std::string>{"a.update", "b.update", "a.lateUpdate", "b.lateUpdate", "a.onDisable",
                                             "b.onDisable", "a.onDestroy", "b.onDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    GameObject* o = scene().createDetached("O");
    o->setActive(false);
    o->addComponent<Recorder>()->label = "o";
    scene().activate(*o);
    step();
    EXPECT_TRUE(j().empty());
    o->setActive(true);
    step();
    EXPECT_EQ(j(), (std::vector<std::string>{"o.awake", "o.onEnable", "o.start", "o.update", "o.lateUpdate"}));
    j().clear();
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(j(), (std::vector<std::string>{"o.onDisable", "o.onEnable"})) << "awake and start run once";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* o = scene().createObject("O");
    auto* r = o->addComponent<Recorder>();
    r->setEnabled(false);
    step(3);
    EXPECT_EQ(r->updates, 0);
    r->setEnabled(true);
    step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(std::count(j().begin(), j().end(), "r.start"), 1);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    GameObject* p = scene().createObject("P");
    GameObject* c = scene().createObject("C", &p->transform());
    auto* r = c->addComponent<Recorder>();
    step();
    p->setActive(false);
    // The child's own flag is untouched; only the state derived through its parent changes, and
    // that is what stops its updates.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    int before = r->updates;
    step(2);
    EXPECT_EQ(r->updates, before);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject* o = scene().createObject("O");
    auto* r = o->addComponent<Recorder>();
    step(); // start
    r->fixedUpdates = 0;
    stepSeconds(1.0);
    // One scaled second holds 50 fixed steps of 0.02 s, so a time scale of 0.5 gives 25 in the
    // same real second.
    EXPECT_EQ(r->fixedUpdates, 50);
    engine().time().setTimeScale(0.0f);
    r->fixedUpdates = 0;
    stepSeconds(1.0);
    EXPECT_EQ(r->fixedUpdates, 0);
    engine().time().setTimeScale(0.5f);
    stepSeconds(1.0);
    EXPECT_EQ(r->fixedUpdates, 25);
}

TEST_F(LifecycleTest, CreatingAndDestroyingDuringUpdateIsSafe) {
    struct Spawner : Behaviour {
        int frames = 0;
        void update() override {
            GameObject* o = gameObject().scene().createObject("Spawned");
            o->addComponent<Recorder>()->label = "s" + std::to_string(frames);
            // Destroying the running object only marks it, so the write to frames below still
            // touches a live component.
            gameObject().scene().destroy(&gameObject());
            ++frames;
        }
    };
    GameObject* o = scene().createObject("Spawner");
    o->addComponent<Spawner>();
    // The handle can be asked whether the object still exists, which the raw pointer cannot after
    // the step.
    ObjectRef ref(o);
    step();
    EXPECT_FALSE(ref) << "the spawner is gone after the frame";
    ASSERT_NE(scene().find("Spawned"), nullptr);
    step();
    EXPECT_NE(std::find(j().begin(), j().end(), "s0.update"), j().end());
}

} // namespace
} // namespace tw::test
