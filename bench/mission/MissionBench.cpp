// The mission frame as the executable plays it, with every heap allocation counted:
//   Steady:   mission 1 started from its objective layer, then left to run (gunmen shooting, sea, HUD);
//             the steady path, which should allocate nothing.
//   Autoplay: mission 1 played by the game's own autoplay (aiming, shooting, kills, effects), so
//             clones are instantiated and destroyed as in play.
// Headless runs what the headless driver runs each frame (engine frame and GUI pass, no GL):
//     build-rel/bench/bench_mission --benchmark_filter=Headless
// Windowed runs the SDL driver's frame at 1280 x 720, under Mesa's software renderer:
//     xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 build-rel/bench/bench_mission
// Counters: allocs_per_frame (operator new calls per frame) and bytes_per_frame. To find where a frame
// allocates, TIDEWATCH_BENCH_TRACE=N prints the call stacks of the first N allocations from the middle
// of the timed frames on (names through c++filt).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameHooks.h"
#include "app/Registration.h"
#include "bench/common/StartMission.h"
#include "platform/app/AutomationTarget.h"
#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriver.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

// Counts heap allocations made through operator new (the engine's containers, strings and objects).
namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_bytes{0};
std::atomic<int> g_traceLeft{0}; // stacks still to print; set only while frames are timed
thread_local bool t_tracing = false;

void trace(std::size_t n) {
    if (t_tracing || g_traceLeft.fetch_sub(1) <= 0)
        return;
    t_tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    char head[64];
    const int len = std::snprintf(head, sizeof head, "--- allocation of %zu bytes\n", n);
    (void)!write(2, head, size_t(len));
    backtrace_symbols_fd(frames + 2, depth - 2, 2);
    t_tracing = false;
}

void* counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    if (g_traceLeft.load(std::memory_order_relaxed) > 0)
        trace(n);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace
void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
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
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 300; // start-up effects settled, first shots fired

struct Mission {
    bench::LoadedMission loaded;
    std::unique_ptr<Autoplay> autoplay;
    Engine& engine() { return *loaded.engine; }
};

// The engine as the executable makes it, seed 7, mission `n` selected and its scene loaded.
Mission load(int n, bool headless, bool autoplay) {
    Random::global().setSeed(7);
    Mission m{bench::loadMission(n, headless, "/tmp/tidewatch-bench-mission-prefs.json"), nullptr};
    if (autoplay && m.loaded.hooks.makeAutoplay)
        m.autoplay = m.loaded.hooks.makeAutoplay(m.engine());
    return m;
}

// Without the autoplay, presses the start button as a player would; then runs the warm-up frames.
template <class Frame> void start(Mission& m, Frame frame) {
    Engine& e = m.engine();
    if (!m.autoplay)
        bench::pressStartMission(e, frame);
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
}

// Runs the timed loop over `frame`, counting the allocations the frames make.
template <class Frame> void measure(benchmark::State& state, Frame frame) {
    const char* traceCount = std::getenv("TIDEWATCH_BENCH_TRACE");
    const long long allocations = g_allocations.load();
    const long long bytes = g_bytes.load();
    long long timed = 0;
    for (auto _ : state) {
        // Traced from the middle of the run, well past anything still growing to its size.
        if (traceCount && timed++ == state.max_iterations / 2)
            g_traceLeft = std::atoi(traceCount);
        frame();
    }
    g_traceLeft = 0;
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(g_allocations.load() - allocations) / frames;
    state.counters["bytes_per_frame"] = double(g_bytes.load() - bytes) / frames;
}

void Headless(benchmark::State& state, bool autoplay) {
    Mission m = load(1, true, autoplay);
    Engine& e = m.engine();
    bool playing = true;
    auto frame = [&] {
        if (m.autoplay && playing)
            playing = m.autoplay->beforeFrame();
        e.frame(kFrame);
        e.gui();
    };
    start(m, frame);
    measure(state, frame);
}

void Windowed(benchmark::State& state, bool autoplay) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Mission m = load(1, false, autoplay);
    Engine& e = m.engine();
    SdlDriver driver(false);
    RunOptions options;
    std::string error;
    if (!driver.open(e, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bool playing = true;
    auto frame = [&] {
        if (m.autoplay && playing)
            playing = m.autoplay->beforeFrame();
        driver.pumpEvents(e);
        driver.frame(e, kFrame);
    };
    start(m, frame);
    measure(state, frame);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    driver.close(e);
}

BENCHMARK_CAPTURE(Headless, Steady, false)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK_CAPTURE(Headless, Autoplay, true)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK_CAPTURE(Windowed, Steady, false)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
BENCHMARK_CAPTURE(Windowed, Autoplay, true)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

} // namespace
} // namespace tw
