/*
 * Reads a folder of JSON recipes in path order and spreads costly work over a few threads under an
 * optional cost cap. readEach lists and sorts the files, then parses them one by one, passing null
 * for a broken one so that the rest still load. In parallelFor the calling thread and its helpers
 * pick jobs from shared bookkeeping guarded by one mutex, while the work itself runs outside it.
 */
#include "platform/core/RecipeFolder.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"

namespace tw {

namespace fs = std::filesystem;

std::string RecipeFolder::fallbackNote(const std::string& name) const {
    return std::string("; ") + kind_ + " \"" + name + "\" " + fallback_;
}

bool RecipeFolder::readEach(
    const std::string& folder,
    const std::function<void(const std::string&, const std::string&, const nlohmann::json*)>& each) const {
    std::error_code ec;
    std::vector<fs::path> files;
    // A failed open or step sets ec and ends the loop, so the one check below covers both, before
    // any file is handed to each.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec) {
        Log::error(std::string("Cannot read the ") + kind_ + " folder " + folder + ": " + ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        nlohmann::json json;
        try {
            json = readJsonFile(file);
        } catch (const DataError& e) {
            Log::error(e.what() + fallbackNote(name));
            each(name, file, nullptr);
            continue;
        }
        each(name, file, &json);
    }
    return true;
}

void RecipeFolder::parallelFor(const std::vector<std::size_t>& order, const std::vector<double>& costs,
                               double costInFlight, const std::function<void(std::size_t)>& work) {
    const std::size_t threads =
        std::min<std::size_t>({order.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxThreads});
    std::mutex mutex;
    std::condition_variable done; // a job finished: its cost is free again
    std::vector<bool> started(order.size(), false);
    std::size_t first = 0; // every index in order before this one has started
    double underWay = 0;
    std::size_t running = 0;
    // With a cap of 10 and costs 8, 5 and 2, the 8 starts, the 5 would make 13 and waits, and the
    // 2 fits at exactly 10. With nothing running, even a job above the cap may start.
    auto fits = [&](std::size_t i) { return costInFlight <= 0 || running == 0 || underWay + costs[i] <= costInFlight; };
    auto run = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            while (first < order.size() && started[first])
                ++first;
            if (first == order.size())
                return;
            // The costliest that fits beside those under way; a cheaper one may, while a costly one waits.
            std::size_t k = first;
            while (k < order.size() && (started[k] || !fits(order[k])))
                ++k;
            if (k == order.size()) {
                // Nothing fits only while some job is running, so its notify will end this wait.
                done.wait(lock);
                continue;
            }
            const std::size_t i = order[k];
            started[k] = true;
            ++running;
            underWay += costs[i];
            lock.unlock();
            work(i);
            lock.lock();
            --running;
            underWay -= costs[i];
            // Wakes all, since the freed cost may admit several jobs, and waiting threads must
            // also notice when none is left to start.
            done.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
}

} // namespace tw
