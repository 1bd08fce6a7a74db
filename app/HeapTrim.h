#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/scene/EngineService.h"

namespace tw {

/// Hands the heap's free pages back to the system while a windowed run leaves the most of them: after a
/// scene loads, and during and after a frame that takes far longer than the frames before it. The software
/// GL driver builds a shader variant the first time a draw needs it, a whole frame's worth in the first
/// frame of a scene, and what each build frees stays resident in the heap's middle, where the allocator
/// never returns it by itself: the next build would start from there, and the peak with it. A watcher
/// thread trims while such a frame lasts (the C library's trim is safe beside other threads' allocations).
class HeapTrim : public EngineService {
public:
    /// A frame at least this long, and kSlowerThanUsual times the usual frame, builds something big.
    static constexpr std::chrono::milliseconds kSlowFrame{100};
    static constexpr double kSlowerThanUsual = 3.0;
    /// How often the watcher trims while a slow frame lasts, and how many times at most: a run that stops
    /// drawing (a hidden window) is not trimmed for as long as it waits.
    static constexpr std::chrono::milliseconds kTrimEvery{40};
    static constexpr int kMostTrimsAFrame = 25;

    HeapTrim();
    ~HeapTrim() override;
    HeapTrim(const HeapTrim&) = delete;
    HeapTrim& operator=(const HeapTrim&) = delete;

    void frameBegin() override;
    void sceneLoaded() override;

    /// Returns the free pages now (where the C library can).
    static void trimNow();

private:
    using Clock = std::chrono::steady_clock;
    void watch();

    Clock::time_point lastFrame_{};
    double usualSeconds_ = 0.0; // a running mean of the frame time
    // Read by the watcher: when the frame under way began, and how long it may take before it counts as
    // slow (both in steady-clock nanoseconds; 0 before the first frame).
    std::atomic<int64_t> frameBeganNs_{0};
    std::atomic<int64_t> slowAfterNs_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watcher_;
};

} // namespace tw
