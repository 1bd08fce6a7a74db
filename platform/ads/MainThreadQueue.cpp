/*
 * Appending and swapping happen under one mutex, and the swapped-out batch runs unlocked.
 */
#include "platform/ads/MainThreadQueue.h"

namespace tw {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock ends before the loop, since work that calls post() would otherwise deadlock.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& w : batch)
        w();
    return int(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

} // namespace tw
