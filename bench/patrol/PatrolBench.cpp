// The patrol-boat mission frame, as played: the anchored boat with gunmen only (mission 1, the frame the
// missions had before helicopters flew and the boat drove) beside two chase helicopters and the boat
// driving circles at full throttle (mission 6), in the same run.
//   Headless (ms per frame: engine frame, render queues, GUI pass, no GL):
//     build-rel/bench/bench_patrol --benchmark_filter=Headless
//   Windowed at 1280 x 720 (fps), under Mesa's software renderer:
//     xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 build-rel/bench/bench_patrol
// The mission is started from its objective layer by a press on the start button, as a player would.
// Each case also reports what its timed frames held: the helicopters still flying, the path the boat ran
// (0 for the anchored one) and its speed value at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameHooks.h"
#include "app/Registration.h"
#include "bench/common/StartMission.h"
#include "core/Constants.h"
#include "enemies/DamageManagerHeli.h"
#include "platform/app/AutomationTarget.h"
#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriver.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "vehicles/VehicleControl.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using Mission = bench::LoadedMission;

Mission load(int n, bool headless) { return bench::loadMission(n, headless, "/tmp/tidewatch-bench-prefs.json"); }

// Presses the start button, and for the driving case opens the throttle and holds the wheel over.
template <class Frame> void start(Engine& e, bool drive, Frame frame) {
    bench::pressStartMission(e, frame);
    if (drive) {
        if (GameObject* s = e.scene().find("HUD/Slider"))
            s->getComponent<UISlider>()->setValue(1.0f);
        e.input().keyEvent("d", true); // circles, clear of the islands
    }
    for (int i = 0; i < 240; ++i) // helicopters in the air, boat under way
        frame();
}

// What the measured frames held: helicopters still flying (the hull carries the tag as well, so they are
// counted by their damage), and the path the boat ran and its speed while the frames were timed.
class Sample {
public:
    explicit Sample(Engine& e) : boat_(e.scene().find("PoliceCar")) {
        if (GameObject* boat = boat_.get())
            last_ = boat->transform().position();
    }
    void track() {
        if (GameObject* boat = boat_.get()) {
            path_ += glm::distance(boat->transform().position(), last_);
            last_ = boat->transform().position();
        }
    }
    void report(Engine& e, benchmark::State& state) const {
        int helis = 0;
        for (GameObject* h : e.scene().findWithTag("EnemyHeli"))
            if (DamageManagerHeli* d = h->getComponent<DamageManagerHeli>(); d && d->HP > 0)
                ++helis;
        state.counters["helis"] = double(helis);
        state.counters["boat_path_m"] = double(path_);
        if (GameObject* boat = boat_.get())
            if (VehicleControl* drive = boat->getComponent<VehicleControl>())
                state.counters["boat_speed"] = double(drive->speed);
    }

private:
    ObjectRef boat_;
    glm::vec3 last_{0.0f};
    float path_ = 0.0f;
};

void Headless(benchmark::State& state, int mission, bool drive) {
    Mission m = load(mission, true);
    Engine& e = *m.engine;
    RenderService& render = RenderService::of(e);
    long long triangles = 0;
    auto frame = [&] {
        e.frame(kFrame);
        std::vector<CameraView> views = RenderQueue::buildAll(render);
        e.gui();
        triangles = 0;
        for (const CameraView& v : views)
            triangles += v.triangles;
        benchmark::DoNotOptimize(views.data());
    };
    start(e, drive, frame);
    Sample sample(e);
    for (auto _ : state) {
        frame();
        sample.track();
    }
    state.counters["triangles"] = double(triangles);
    sample.report(e, state);
}

void Windowed(benchmark::State& state, int mission, bool drive) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Mission m = load(mission, false);
    Engine& e = *m.engine;
    SdlDriver driver(false);
    RunOptions options;
    std::string error;
    if (!driver.open(e, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = [&] {
        driver.pumpEvents(e);
        driver.frame(e, kFrame);
    };
    start(e, drive, frame);
    Sample sample(e);
    for (auto _ : state) {
        frame();
        sample.track();
    }
    sample.report(e, state);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = double(driver.stats().drawCalls);
    state.counters["triangles"] = double(driver.stats().triangles);
    driver.close(e);
}

BENCHMARK_CAPTURE(Headless, AnchoredBoat, 1, false)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(Headless, TwoHelisDriving, 6, true)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(Windowed, AnchoredBoat, 1, false)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(Windowed, TwoHelisDriving, 6, true)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
} // namespace tw
