/*
 * Tests the two queues that order ad work: AdWorker runs timed tasks on another thread while the
 * caller waits in advanceTo, and MainThreadQueue holds work until drain is called. Data that the
 * worker's tasks write is atomic or guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdWorker.h"
#include "platform/ads/MainThreadQueue.h"

namespace tw::test {
namespace {

TEST(AdWorkerTest, RunsDueTasksOffTheCallingThreadInDueOrderBeforeAdvanceReturns) {
    AdWorker worker;
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> offThread{true};
    const auto main = std::this_thread::get_id();
    auto task = [&](int n) {
        // n is copied because the parameter is gone by the time the worker runs the task.
        return [&, n] {
            offThread = offThread && std::this_thread::get_id() != main;
            std::lock_guard lock(m);
            order.push_back(n);
        };
    };
    worker.post(0.3, task(3));
    worker.post(0.1, task(1));
    worker.post(0.1, task(2)); // same due time: after the one posted first
    worker.post(0.5, task(5));
    worker.advanceTo(0.3);
    {
        std::lock_guard lock(m);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(worker.pending(), 1u);
    // Asking for 0.2 after 0.3 must do nothing; the advance to 0.5 then runs the fourth task.
    worker.advanceTo(0.2); // time never runs back
    worker.advanceTo(0.5);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_TRUE(offThread);
}

TEST(AdWorkerTest, TasksPostedByTasksThatAreDueRunBeforeAdvanceReturns) {
    AdWorker worker;
    std::atomic<int> ran{0};
    worker.post(0.0, [&] {
        ++ran;
        worker.post(0.0, [&] { ++ran; });
    });
    worker.advanceTo(0.0);
    EXPECT_EQ(ran.load(), 2);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue q;
    std::vector<int> seen;
    q.post([&] {
        seen.push_back(1);
        q.post([&] { seen.push_back(2); });
    });
    // drain returns how many items ran, so the nested post is not counted here.
    EXPECT_EQ(q.drain(), 1);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(q.empty());
    EXPECT_EQ(q.drain(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace tw::test
