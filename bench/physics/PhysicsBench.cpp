// Ray casts through our layer next to Bullet's own rayTest on the same world of 1,000 static colliders,
// and the step time of 200 dynamic bodies. Run an optimised build (RelWithDebInfo, the default).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

// Counts heap allocations, so the ray benchmarks can show a ray cast makes none.
namespace {
std::atomic<long long> g_allocations{0};
}
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// GCC cannot tell that these pair with the operator new above once it has inlined them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace tw;

constexpr int kStatics = 1000;
constexpr int kRays = 4096;
constexpr float kRayLength = 400.0f; // metres, finite so both sides cast exactly the same segment

struct RayWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PhysicsWorld* world = &installPhysics(*engine);
    std::vector<glm::vec3> from, to, dir;

    RayWorld() {
        Random random(11);
        Scene& scene = engine->scene();
        for (int i = 0; i < kStatics; ++i) {
            GameObject* o = scene.createObject("Static");
            o->transform().setPosition(
                {random.range(-100.0f, 100.0f), random.range(-100.0f, 100.0f), random.range(-100.0f, 100.0f)});
            o->transform().setEulerAngles({random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), 0});
            o->setLayer(i % 4);
            switch (i % 3) {
            case 0:
                o->addComponent<BoxCollider>()->size = glm::vec3(random.range(1.0f, 6.0f));
                break;
            case 1:
                o->addComponent<SphereCollider>()->radius = random.range(0.5f, 3.0f);
                break;
            default:
                o->addComponent<CapsuleCollider>()->height = random.range(1.0f, 4.0f);
                break;
            }
        }
        for (int i = 0; i < kRays; ++i) {
            glm::vec3 a{random.range(-120.0f, 120.0f), random.range(-120.0f, 120.0f), -150.0f};
            glm::vec3 b{random.range(-120.0f, 120.0f), random.range(-120.0f, 120.0f), 150.0f};
            glm::vec3 d = glm::normalize(b - a);
            from.push_back(a);
            dir.push_back(d);
            to.push_back(a + d * kRayLength);
        }
        world->syncTransforms();
    }
};

RayWorld& rayWorld() {
    static RayWorld w;
    return w;
}

void BM_RaycastOurLayer(benchmark::State& state) {
    RayWorld& w = rayWorld();
    size_t i = 0;
    int hits = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        auto hit = Physics::raycast(w.from[i], w.dir[i], kRayLength, Physics::kAllLayers);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % kRays;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] = double(hits) / double(state.iterations());
    state.counters["allocs_per_ray"] = double(g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_RaycastOurLayer);

void BM_RaycastOurLayerMasked(benchmark::State& state) {
    RayWorld& w = rayWorld();
    size_t i = 0;
    for (auto _ : state) {
        auto hit = Physics::raycast(w.from[i], w.dir[i], kRayLength, 1 << 1);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % kRays;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastOurLayerMasked);

void BM_RaycastBulletOwn(benchmark::State& state) {
    RayWorld& w = rayWorld();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        auto hit = w.world->rawRayTest(w.from[i], w.to[i]);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % kRays;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastBulletOwn);

// 200 bodies dropped onto a floor in a loose pile; each iteration times 150 steps (3 s of game time)
// from a fresh drop, so the bodies fall, collide and settle but rarely sleep. BM_Step200DynamicBodies
// steps through our layer (sync, drag, write-back, contact call-backs); BM_Step200BulletOwn steps the
// same world with Bullet's own stepSimulation alone. Their per_step figures, from one run, give the
// share our layer adds.
void stepPile(benchmark::State& state, bool ours) {
    constexpr int kSteps = 150;
    rayWorld().engine.reset(); // one engine at a time
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        PhysicsWorld& world = installPhysics(*engine);
        Random random(5);
        Scene& scene = engine->scene();
        GameObject* ground = scene.createObject("Floor");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {60, 1, 60};
        for (int i = 0; i < 200; ++i) {
            GameObject* o = scene.createObject("Body");
            o->transform().setPosition(
                {float(i % 10) * 1.5f - 7, 1.0f + float(i / 40) * 1.5f, float((i / 10) % 4) * 1.5f - 3});
            o->transform().setEulerAngles({random.range(0.0f, 90.0f), random.range(0.0f, 90.0f), 0});
            if (i % 2)
                o->addComponent<BoxCollider>();
            else
                o->addComponent<SphereCollider>();
            o->addComponent<Rigidbody>();
        }
        world.syncTransforms();
        world.fixedStep(0.02f); // the first step builds what is built once
        const long long before = g_allocations.load();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            if (ours)
                world.fixedStep(0.02f);
            else
                world.rawStep(0.02f);
        }
        state.PauseTiming();
        allocations += g_allocations.load() - before;
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    // Seconds per step (shown with an SI prefix: 800u is 0.8 ms).
    state.counters["per_step"] = benchmark::Counter(double(state.iterations() * kSteps),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = double(allocations) / double(state.iterations() * kSteps);
}

void BM_Step200DynamicBodies(benchmark::State& state) { stepPile(state, true); }
BENCHMARK(BM_Step200DynamicBodies)->Unit(benchmark::kMillisecond);

void BM_Step200BulletOwn(benchmark::State& state) { stepPile(state, false); }
BENCHMARK(BM_Step200BulletOwn)->Unit(benchmark::kMillisecond);

} // namespace
