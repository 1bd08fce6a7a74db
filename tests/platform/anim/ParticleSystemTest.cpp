/*
 * Checks how many particles a ParticleSystem emits, how long they live, where they go and how they
 * look, by stepping whole frames and reading the particle list. The fixture's make() configures a
 * system before it wakes, and the tests override the few settings they care about. Bursts of known
 * size with the emission rate at zero give exact counts, while rate-driven counts are allowed to
 * be one off. Long default lifetimes keep particles from dying during a test that is not about
 * lifetime. The last test goes through the scene loader instead, from JSON to a running system and
 * to the error for a bad value.
 */
#include "platform/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/DataError.h"
#include "platform/core/MathUtil.h"
#include "platform/data/SceneLoader.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace tw {
namespace {

// Supplies make(), so that the tests state just the settings they are about.
class ParticleSystemTest : public test::EngineFixture {
protected:
    /// A system set up by `setup` before it wakes (as the scene loader does), long-lived particles by default.
    ParticleSystem& make(const std::function<void(ParticleSystem&)>& setup) {
        GameObject* o = scene().createDetached("Fx");
        auto* ps = o->addComponent<ParticleSystem>();
        // At 100 s no particle dies within these tests unless setup shortens the lifetime, so
        // particleCount() equals the number emitted.
        ps->startLifetime = 100;
        ps->randomSeed = 7;
        // Runs after the defaults, so it can override them, and before activation, so the system
        // wakes with its final settings.
        setup(*ps);
        scene().activate(*o);
        return *ps;
    }
};

// The expected count is rate times seconds, such as 25 * 2 = 50 or 0.5 * 4 = 2. One particle of
// slack covers an emission that falls just before or after the last frame.
TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
    struct Case {
        float rate, seconds;
        int expected;
    };
    for (const Case& k : {Case{10, 1, 10}, Case{25, 2, 50}, Case{0.5f, 4, 2}, Case{120, 0.5f, 60}}) {
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            p.emissionRate = k.rate;
            // Longer than the longest case of 4 s, so the cycle does not restart while counting.
            p.duration = 10;
        });
        stepSeconds(k.seconds);
        EXPECT_NEAR(ps.particleCount(), k.expected, 1) << k.rate << "/s for " << k.seconds << " s";
        // Removes the finished system, so it does not go on emitting beside the next case; ps must
        // not be used after this.
        scene().destroyImmediate(&ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, BurstsAddExactlyTheirCountOncePerCycle) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.duration = 1;
        p.bursts = {{0.0f, 30}, {0.5f, 5}};
    });
    step();
    EXPECT_EQ(ps.particleCount(), 30);
    // About 0.4 s in, between the two bursts: the first must not repeat and the second is not yet
    // due.
    stepSeconds(0.4);
    EXPECT_EQ(ps.particleCount(), 30);
    stepSeconds(0.2);
    EXPECT_EQ(ps.particleCount(), 35);
    stepSeconds(1.0); // the next cycle: both bursts again
    // By about 1.6 s the second cycle has passed its bursts at 1.0 and 1.5 s, which adds 30 + 5 to
    // the 35 already there.
    EXPECT_EQ(ps.particleCount(), 70);

    ParticleSystem& mixed = make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.duration = 5;
        p.bursts = {{0.0f, 20}};
    });
    stepSeconds(1.0);
    // A burst of 20 plus one second at 10 per second; the burst is exact and the rate part may be
    // one off.
    EXPECT_NEAR(mixed.particleCount(), 30, 1);

    ParticleSystem& capped = make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.maxParticles = 12;
        p.bursts = {{0.0f, 30}};
    });
    step();
    // A burst larger than maxParticles is cut to the limit, 12 of 30 here.
    EXPECT_EQ(capped.particleCount(), 12);
}

// Emission ends with the 0.2 s cycle, but the system counts as playing until its particles die at
// 0.5 s.
TEST_F(ParticleSystemTest, LifetimeRemovesAndAOneCycleSystemStopsWhenTheLastDies) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.loop = false;
        p.duration = 0.2f;
        p.startLifetime = 0.5f;
        p.bursts = {{0.0f, 10}};
    });
    step();
    stepSeconds(0.4);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_FALSE(ps.isEmitting()) << "the 0.2 s cycle is over";
    EXPECT_TRUE(ps.isPlaying());
    // Age counts from the frame of the burst: that first frame adds nothing, and the 0.4 s stepped
    // since make up the whole age.
    for (const Particle& p : ps.particles())
        EXPECT_NEAR(p.age, 0.4f, 1e-3f);
    // Takes the age to 0.55 s, past the lifetime of 0.5 s.
    stepSeconds(0.15);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());

    ps.play(); // plays its cycle again
    step();
    EXPECT_EQ(ps.particleCount(), 10);
}

// After stop(), isPlaying() turns false at once, while isAlive() stays true until the last
// particle is gone.
TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOut) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.startLifetime = 1;
    });
    stepSeconds(0.5);
    int before = ps.particleCount();
    EXPECT_NEAR(before, 5, 1);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    // The oldest particle is at most 0.9 s old here, still under its lifetime of 1 s. The next 0.7
    // s bring even the youngest to at least 1.1 s.
    stepSeconds(0.4);
    EXPECT_EQ(ps.particleCount(), before) << "none new, none gone before their time";
    EXPECT_TRUE(ps.isAlive());
    stepSeconds(0.7);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

// With no speed and no radius the particle sits exactly on the emitter, so any later change in its
// world position comes from the object's move.
TEST_F(ParticleSystemTest, WorldParticlesStayPutAndLocalOnesFollowTheObject) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.emissionRate = 0;
            p.startSpeed = 0;
            p.radius = 0;
            p.bursts = {{0.0f, 1}};
        });
        // Placed before the first frame, so that the burst is emitted here in both spaces.
        ps.transform().setPosition({1, 0, 0});
        step();
        ASSERT_EQ(ps.particleCount(), 1);
        EXPECT_TRUE(nearlyEqual(ps.worldPosition(ps.particles()[0]), {1, 0, 0}));

        ps.transform().setPosition({11, 0, 0});
        // The turn must not matter to the local particle either, because it lies at the object's
        // origin.
        ps.transform().setEulerAngles({0, 90, 0});
        step();
        glm::vec3 expected = space == ParticleSpace::World ? glm::vec3(1, 0, 0) : glm::vec3(11, 0, 0);
        EXPECT_TRUE(nearlyEqual(ps.worldPosition(ps.particles()[0]), expected)) << int(space);
        scene().destroyImmediate(&ps.gameObject());
    }
}

// No simulation space is set, so this also relies on local being the default.
TEST_F(ParticleSystemTest, LocalParticlesTurnWithTheObject) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.startSpeed = 1;
        p.coneAngle = 0;
        p.radius = 0;
        p.bursts = {{0.0f, 1}};
    });
    stepSeconds(1.0); // one unit along forward (+z), counted from the frame it was emitted
    glm::vec3 before = ps.worldPosition(ps.particles()[0]);
    ps.transform().setEulerAngles({0, 90, 0}); // forward is now +x
    // Read without stepping in between: worldPosition() applies the object's current transform, so
    // a turn shows immediately. Comparing it with the earlier z avoids depending on the exact
    // distance travelled.
    glm::vec3 after = ps.worldPosition(ps.particles()[0]);
    EXPECT_NEAR(before.z, after.x, 1e-4f);
    EXPECT_NEAR(after.z, 0.0f, 1e-4f);
}

// One second is half of the 2 s lifetime, so size and colour are midway between start and end: (1
// + 3) / 2 = 2 for the size, and red, blue and alpha at 0.5.
TEST_F(ParticleSystemTest, SpeedGravitySizeAndColourOverLife) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSpace::World;
        p.emissionRate = 0;
        p.startSpeed = 2;
        p.coneAngle = 0;
        p.radius = 0;
        p.gravityModifier = 1;
        p.startLifetime = 2;
        p.startSize = 1;
        p.endSize = 3;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
        p.bursts = {{0.0f, 1}};
    });
    ps.transform().setEulerAngles({0, 90, 0});
    step();
    const Particle& p0 = ps.particles()[0];
    EXPECT_TRUE(nearlyEqual(p0.velocity, {2, 0, 0})) << "along the object's forward";
    stepSeconds(1.0);
    const Particle& p = ps.particles()[0];
    // One second of gravity at modifier 1, starting from no vertical speed.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.size, 2.0f, 1e-3f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, ShapesSpreadWithinTheirBounds) {
    ParticleSystem& cone = make([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.coneAngle = 30;
        p.radius = 0.5f;
        p.bursts = {{0.0f, 200}};
    });
    ParticleSystem& ball = make([](ParticleSystem& p) {
        p.shape = ParticleShape::Sphere;
        p.emissionRate = 0;
        p.radius = 2;
        p.bursts = {{0.0f, 200}};
    });
    step();
    ASSERT_EQ(cone.particleCount(), 200);
    float widest = 0;
    for (const Particle& p : cone.particles()) {
        // The object is not turned, so the cone's axis is +z, and x and y give the distance from
        // that axis.
        widest = std::max(widest, angleBetween(p.velocity, {0, 0, 1}));
        EXPECT_LE(glm::length(glm::vec2(p.position.x, p.position.y)), 0.5f + 1e-3f);
    }
    EXPECT_LE(widest, 30.0f + 1e-3f);
    // An upper bound alone would pass if all 200 particles flew straight ahead, so the spread is
    // checked from below too.
    EXPECT_GT(widest, 20.0f) << "the cone is used, not only its axis";
    for (const Particle& p : ball.particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 0.1f); // moved one frame outwards at 5 units/s
        EXPECT_LT(angleBetween(p.velocity, p.position), 1.0f) << "straight out from the centre";
    }
}

// Identical seeds must repeat the run exactly, so positions are compared with no tolerance.
TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](int seed) {
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            p.randomSeed = seed;
            p.emissionRate = 30;
        });
        stepSeconds(0.5);
        std::vector<glm::vec3> out;
        // Positions are copied out because the particles go away with the object destroyed below.
        for (const Particle& p : ps.particles())
            out.push_back(p.position);
        scene().destroyImmediate(&ps.gameObject());
        return out;
    };
    auto a = run(11), b = run(11), c = run(12);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, SceneFilesSetUpBurstsShapesAndSpaces) {
    // The loader finds component types by name in the registry, so they must be registered before
    // build().
    registerRenderAnimation(engine().registry());
    SceneLoader loader(engine());
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem",
        "emissionRate": 0, "shape": "sphere", "simulationSpace": "world", "randomSeed": 3,
        "bursts": [{"time": 0, "count": 4}], "startColor": "#808080"}]}]})");
    auto built = loader.build(doc, "smoke.json");
    // build() leaves the objects dormant, and the burst at time 0 comes with the first frame after
    // activation.
    loader.activate(built);
    step();
    auto* ps = built.roots[0]->getComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);

    // This document loaded a moment ago, so the one changed value has to be the cause of the
    // error. The location must lead down to the field inside the burst, not merely to the
    // component.
    doc["objects"][0]["components"][0]["bursts"][0]["count"] = "many";
    try {
        loader.build(doc, "smoke.json");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.where(), "smoke.json:/objects/0/components/0/bursts/0/count");
    }
}

} // namespace
} // namespace tw
