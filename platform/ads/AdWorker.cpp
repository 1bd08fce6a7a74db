#include "platform/ads/AdWorker.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace tw {

AdWorker::AdWorker() {
    thread_ = std::thread([this] { loop(); });
}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A running task is finished first; queued ones are dropped, since loop() tests stop_ before
    // it picks.
    thread_.join();
}

void AdWorker::post(double due, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({due, nextOrder_++, std::move(task)});
    }
    wake_.notify_all();
}

void AdWorker::advanceTo(double now) {
    std::unique_lock lock(mutex_);
    if (now > now_)
        now_ = now;
    // Waking the worker costs two thread switches a frame; it only has something to do when a task is due.
    if (!running_ && !hasDueLocked())
        return;
    wake_.notify_all();
    idle_.wait(lock, [this] { return !running_ && !hasDueLocked(); });
}

size_t AdWorker::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

// Due times and the clock are sums of frame steps; a hair of rounding must not push a task a frame late.
constexpr double kDueSlack = 1e-9; // seconds

bool AdWorker::hasDueLocked() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [this](const Task& t) { return t.due <= now_ + kDueSlack; });
}

void AdWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || hasDueLocked(); });
        if (stop_)
            return;
        auto next = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
            if (it->due <= now_ + kDueSlack &&
                (next == tasks_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
                next = it;
        Task task = std::move(*next);
        tasks_.erase(next);
        running_ = true;
        // Released so that the task, or the main thread meanwhile, can call post().
        lock.unlock();
        try {
            task.run();
        } catch (const std::exception& e) {
            Log::error(std::string("ad call-back threw: ") + e.what());
        } catch (...) {
            Log::error("ad call-back threw");
        }
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

} // namespace tw
