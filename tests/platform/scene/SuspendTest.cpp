#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class Counter : public Behaviour {
public:
    int updates = 0, guis = 0, routineSteps = 0;
    void update() override { ++updates; }
    void onGui() override { ++guis; }
    Routine ticking() {
        for (;;) {
            co_await wait(0.1f);
            ++routineSteps;
        }
    }
};

struct CoverService : EngineService {
    int suspendedFrames = 0, frameEnds = 0;
    void suspendedFrame() override { ++suspendedFrames; }
    void frameEnd() override { ++frameEnds; }
};

class SuspendTest : public EngineFixture {};

// A suspended app (covered by a full-screen ad) runs no behaviour, routine or GUI, lets no scaled time
// pass and gives the covering service its own hook; everything picks up where it was afterwards.
TEST_F(SuspendTest, SuspendedFramesRunOnlyTheServicesCoverHook) {
    auto* c = scene().createObject("C")->addComponent<Counter>();
    c->startRoutine(c->ticking());
    auto* svc = engine().addService(std::make_shared<CoverService>());
    step(30);
    int updates = c->updates, steps = c->routineSteps;
    double gameTime = engine().time().time(), real = engine().time().realtimeSinceStartup();

    engine().setSuspended(true);
    step(60);
    engine().gui();
    EXPECT_EQ(c->updates, updates);
    EXPECT_EQ(c->routineSteps, steps);
    EXPECT_EQ(c->guis, 0);
    EXPECT_DOUBLE_EQ(engine().time().time(), gameTime);
    EXPECT_NEAR(engine().time().realtimeSinceStartup(), real + 1.0, 1e-6);
    EXPECT_EQ(svc->suspendedFrames, 60);
    EXPECT_EQ(svc->frameEnds, 30);

    engine().setSuspended(false);
    step(30);
    engine().gui();
    EXPECT_EQ(c->updates, updates + 30);
    EXPECT_NEAR(engine().time().time(), gameTime + 0.5, 1e-6);
    EXPECT_GE(c->routineSteps, steps + 4);
    EXPECT_EQ(c->guis, 1);
}

} // namespace
} // namespace tw::test
