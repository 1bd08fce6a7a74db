#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {

/// The ad network's own thread: load completions, rewards and closings are delivered here, off the
/// engine's main thread, as a real ad SDK delivers them.
///
/// Tasks carry a due time on the network's clock (seconds of the engine's unscaled time). The main
/// thread publishes the time once a frame with advanceTo(); the worker runs every task that is due as
/// soon as it is published, concurrently with the rest of the frame, and advanceTo() returns only when
/// all of them have run. So a completion due by the end of frame N has always arrived before frame N+1
/// starts, and headless runs repeat exactly.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    /// Runs `task` on the worker once the published time reaches `due` (at once if it already has).
    /// Tasks with equal due times run in the order they were posted.
    void post(double due, std::function<void()> task);
    /// Publishes `now` and waits until every task due by then has run.
    void advanceTo(double now);
    /// Tasks not yet run.
    size_t pending() const;
    std::thread::id threadId() const { return thread_.get_id(); }

private:
    struct Task {
        double due;
        unsigned long long order;
        std::function<void()> run;
    };
    void loop();
    bool hasDueLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    double now_ = 0.0;
    unsigned long long nextOrder_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace tw
