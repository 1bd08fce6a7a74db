#include "app/HeapTrim.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tw {

namespace {

int64_t nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

} // namespace

HeapTrim::HeapTrim() : watcher_([this] { watch(); }) {}

HeapTrim::~HeapTrim() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void HeapTrim::frameBegin() {
    const Clock::time_point now = Clock::now();
    double slowSeconds = std::chrono::duration<double>(kSlowFrame).count();
    if (lastFrame_ != Clock::time_point{}) {
        // The time since the last frame began covers that frame's drawing, where the driver compiles. A
        // machine that draws every frame slowly trims only after the rare much slower one: each trim costs
        // the next frames the faults of taking those pages back.
        const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
        if (seconds >= slowSeconds && seconds >= kSlowerThanUsual * usualSeconds_)
            trimNow();
        constexpr double kWeight = 0.1;
        usualSeconds_ += kWeight * (seconds - usualSeconds_);
        slowSeconds = std::max(slowSeconds, kSlowerThanUsual * usualSeconds_);
    }
    slowAfterNs_.store(int64_t(slowSeconds * 1e9));
    // Measured after the trim, so its own cost never makes the next frame look slow.
    lastFrame_ = Clock::now();
    frameBeganNs_.store(nanoseconds(lastFrame_));
}

void HeapTrim::sceneLoaded() {
    trimNow();
}

void HeapTrim::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    int64_t trimmedFrame = 0;
    int trims = 0;
    while (!wake_.wait_for(lock, kTrimEvery, [this] { return stop_; })) {
        const int64_t began = frameBeganNs_.load();
        if (began == 0 || nanoseconds(Clock::now()) - began < slowAfterNs_.load())
            continue;
        if (began != trimmedFrame) {
            trimmedFrame = began;
            trims = 0;
        }
        if (trims < kMostTrimsAFrame) {
            ++trims;
            trimNow();
        }
    }
}

void HeapTrim::trimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tw
