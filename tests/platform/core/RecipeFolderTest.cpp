#include "platform/core/RecipeFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Recipes whose whole content is their cost; building one records how much cost was under way beside it.
struct CapturedLoad {
    std::vector<std::string> stored; // names, in the order they were handed back
    std::vector<int> products;
    double mostUnderWay = 0;
    bool overCapBesideOthers = false; // a recipe started while others ran and pushed the total past the cap
    int loaded = 0;
};

CapturedLoad loadCosts(const std::vector<int>& costs, double cap) {
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-recipes-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const std::string name = (i < 10 ? "r0" : "r") + std::to_string(i) + ".json";
        std::ofstream(dir / name) << costs[i];
    }
    CapturedLoad out;
    std::mutex mutex;
    double underWay = 0;
    int running = 0;
    const RecipeFolder folder{"test recipe", "is skipped", cap};
    out.loaded = folder.load(
        dir.string(), [](const nlohmann::json& json, const std::string&) { return json.get<int>(); },
        [](int cost) { return cost; },
        [&](int cost) {
            {
                std::lock_guard lock(mutex);
                if (cap > 0 && running > 0 && underWay + cost > cap)
                    out.overCapBesideOthers = true;
                underWay += cost;
                ++running;
                out.mostUnderWay = std::max(out.mostUnderWay, underWay);
            }
            // Long enough for the other threads to start theirs, so a cap that does not hold shows.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::lock_guard lock(mutex);
            underWay -= cost;
            --running;
            return cost * 10;
        },
        [&](const std::string& name, int, int product) {
            out.stored.push_back(name);
            out.products.push_back(product);
        },
        [](const std::string&) {});
    fs::remove_all(dir);
    return out;
}

TEST(RecipeFolderTest, CostUnderWayStaysUnderTheCapAndEveryRecipeIsBuilt) {
    const std::vector<int> costs{5, 40, 3, 12, 25, 1, 7, 30, 2, 9, 18, 4};
    struct Case {
        double cap;
        const char* what;
    };
    for (const Case& c : {Case{0, "no cap"}, Case{40, "cap at the largest"}, Case{15, "some costlier than the cap"},
                          Case{1, "every one alone"}}) {
        SCOPED_TRACE(c.what);
        const CapturedLoad load = loadCosts(costs, c.cap);
        EXPECT_EQ(load.loaded, int(costs.size()));
        EXPECT_FALSE(load.overCapBesideOthers);
        if (c.cap > 0) {
            EXPECT_LE(load.mostUnderWay, std::max(c.cap, 40.0));
        }
        // Handed back in name order, each with its own product, whatever order they were built in.
        ASSERT_EQ(load.stored.size(), costs.size());
        EXPECT_TRUE(std::is_sorted(load.stored.begin(), load.stored.end()));
        for (std::size_t i = 0; i < costs.size(); ++i)
            EXPECT_EQ(load.products[i], costs[i] * 10) << load.stored[i];
    }
}

} // namespace
} // namespace tw
