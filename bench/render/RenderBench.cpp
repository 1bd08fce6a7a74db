// Frames per second of the windowed driver at 1280 x 720 under whatever GL the display offers; the
// figures quoted in the report come from Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/bench_render
// ShowcaseFrame runs whole frames of the showcase scene (engine frame, cameras, GUI pass, present);
// EmptyFrame presents cleared frames through the same driver, the floor under every frame;
// ShowcaseCpu is the showcase's frame without GL (engine frame, render queues, GUI pass), as headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriver.h"
#include "platform/anim/Animation.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tw {
namespace {

std::string content(const std::string& rel) { return std::string(TIDEWATCH_SOURCE_DIR) + "/content/" + rel; }

bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

std::unique_ptr<Engine> makeEngine() {
    auto engine = std::make_unique<Engine>();
    engine->setContentDir(content(""));
    ProjectSettings::load(content("project.json")).apply(*engine);
    registerRender(engine->registry());
    registerRenderAnimation(engine->registry());
    installRender(*engine);
    engine->screen().width = 1280;
    engine->screen().height = 720;
    return engine;
}

void frameCounters(benchmark::State& state, const RenderStats& s) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = double(s.drawCalls);
    state.counters["triangles"] = double(s.triangles);
    state.counters["gui_quads"] = double(s.guiQuads);
}

void ShowcaseFrame(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto engine = makeEngine();
    SdlDriver driver(false);
    RunOptions options;
    std::string error;
    if (!driver.open(*engine, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!engine->scenes().loadSceneFileNow(content("scenes/showcase.json"), "showcase")) {
        state.SkipWithError("the showcase scene did not load");
        return;
    }
    for (int i = 0; i < 10; ++i) // warm up: textures and meshes go up in the first frames
        driver.frame(*engine, 1.0 / 60.0);
    for (auto _ : state) {
        driver.pumpEvents(*engine);
        driver.frame(*engine, 1.0 / 60.0);
    }
    frameCounters(state, driver.stats());
    driver.close(*engine);
}
BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void EmptyFrame(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto engine = makeEngine();
    SdlDriver driver(false);
    RunOptions options;
    std::string error;
    if (!driver.open(*engine, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        driver.pumpEvents(*engine);
        driver.emptyFrame();
    }
    frameCounters(state, driver.stats());
    driver.close(*engine);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void ShowcaseCpu(benchmark::State& state) {
    auto engine = makeEngine();
    if (!engine->scenes().loadSceneFileNow(content("scenes/showcase.json"), "showcase")) {
        state.SkipWithError("the showcase scene did not load");
        return;
    }
    RenderService& render = RenderService::of(*engine);
    long long triangles = 0;
    size_t draws = 0;
    for (auto _ : state) {
        engine->frame(1.0 / 60.0);
        std::vector<CameraView> views = RenderQueue::buildAll(render);
        engine->gui();
        triangles = 0;
        draws = 0;
        for (const CameraView& v : views) {
            triangles += v.triangles;
            draws += v.opaque.size() + v.transparent.size();
        }
        benchmark::DoNotOptimize(views.data());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws_queued"] = double(draws);
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(ShowcaseCpu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace tw
