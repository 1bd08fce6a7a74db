#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace tw {

/// Hands work from the ad network's thread to the main thread: post() from any thread only records,
/// drain() on the main thread runs what was recorded, in order. Work posted while draining waits for
/// the next drain, so a delivery always happens in a later frame than the report.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    /// Runs everything posted before this call; returns how many ran.
    int drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace tw
