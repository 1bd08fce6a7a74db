// Per-frame cost of animated rigs and particle systems in a mission: soldiers cross-fading between their
// loops, and muzzle, smoke and spray effects.
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

/// A soldier rig of the committed layout, its Animation listing the soldier clips.
tw::Animation& soldier(tw::Scene& scene, int i) {
    tw::GameObject* root = scene.createDetached("Soldier" + std::to_string(i));
    for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Gun"})
        scene.createDetached(part, &root->transform());
    auto* a = root->addComponent<tw::Animation>();
    for (const char* c : {"soldier/idle", "soldier/walk", "soldier/run", "soldier/fire"})
        a->clips.push_back({c});
    a->playAutomatically = false;
    scene.activate(*root);
    return *a;
}

/// One 60 Hz frame with `range(0)` soldiers; every soldier is always in a 0.1 s cross-fade between two clips.
void soldierFrame(benchmark::State& state) {
    auto engine = std::make_unique<tw::Engine>();
    engine->setContentDir(TIDEWATCH_SOURCE_DIR "/content");
    tw::AnimationLibrary::of(*engine);
    std::vector<tw::Animation*> rigs;
    for (int i = 0; i < state.range(0); ++i)
        rigs.push_back(&soldier(engine->scene(), i));
    const char* clips[] = {"idle", "walk", "run", "fire"};
    long long frame = 0;
    for (auto _ : state) {
        if (frame % 6 == 0)
            for (std::size_t i = 0; i < rigs.size(); ++i)
                rigs[i]->crossFade(clips[(std::size_t(frame / 6) + i) % 4], 0.1f);
        engine->frame(1.0 / 60.0);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(soldierFrame)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

/// One 60 Hz frame of `range(0)` looping systems at 100 particles a second, 1 s lifetime (about 100 live each).
void particleFrame(benchmark::State& state) {
    auto engine = std::make_unique<tw::Engine>();
    for (int i = 0; i < state.range(0); ++i) {
        tw::GameObject* o = engine->scene().createDetached("Fx");
        auto* ps = o->addComponent<tw::ParticleSystem>();
        ps->emissionRate = 100;
        ps->startLifetime = 1;
        ps->gravityModifier = 0.3f;
        ps->simulationSpace = i % 2 ? tw::ParticleSpace::World : tw::ParticleSpace::Local;
        ps->randomSeed = i + 1;
        engine->scene().activate(*o);
    }
    for (int i = 0; i < 60; ++i) // fill up to the steady state
        engine->frame(1.0 / 60.0);
    for (auto _ : state)
        engine->frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 100);
}
BENCHMARK(particleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
