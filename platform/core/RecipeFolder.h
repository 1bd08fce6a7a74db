#pragma once
#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

namespace tw {

/// A folder of JSON recipes of one kind (sounds, sprites), turned into assets at start-up. Bad data never
/// stops the game: a recipe that cannot be opened, is not JSON or does not parse logs one error line naming
/// the file (and the JSON pointer, from the parser's DataError) and gets the kind's placeholder instead.
///
/// Recipes are read and parsed on the calling thread in file-name order, so log lines come out in a stable
/// order; building, the costly part, is shared among up to kMaxThreads threads, costliest first; the built
/// assets are handed back on the calling thread in name order.
///
/// A kind whose building needs memory in proportion to its cost can cap the cost under way at once: the
/// largest recipes then build with fewer beside them, so a first start (when every asset is built) needs no
/// more memory than a later one. A recipe costlier than the whole cap builds alone.
class RecipeFolder {
public:
    static constexpr unsigned kMaxThreads = 8;

    /// `kind` names a recipe in log lines ("sound"); `fallback` says what a bad one gets ("is silent");
    /// `costInFlight` caps the summed cost of the recipes building at one time (0: no cap).
    constexpr RecipeFolder(const char* kind, const char* fallback, double costInFlight = 0)
        : kind_(kind), fallback_(fallback), costInFlight_(costInFlight) {}

    /// Loads every *.json in `folder`; a file's name without ".json" is the asset's name.
    ///   parse(json, file) -> Recipe   throws DataError for bad data;
    ///   cost(recipe) -> number        orders the building, largest first;
    ///   build(recipe) -> Product      runs on worker threads, several at once;
    ///   store(name, recipe, product)  takes each built asset, in name order;
    ///   placeholder(name)             stands in for a bad recipe, in name order among the log lines.
    /// Returns how many recipes were built. A folder that cannot be read logs an error and loads nothing.
    template <class Parse, class Cost, class Build, class Store, class Placeholder>
    int load(const std::string& folder, Parse parse, Cost cost, Build build, Store store,
             Placeholder placeholder) const {
        using Recipe = std::invoke_result_t<Parse&, const nlohmann::json&, const std::string&>;
        using Product = std::invoke_result_t<Build&, const Recipe&>;
        struct Job {
            std::string name;
            Recipe recipe;
            Product product;
        };
        std::vector<Job> jobs;
        const bool listed =
            readEach(folder, [&](const std::string& name, const std::string& file, const nlohmann::json* json) {
                if (json) {
                    try {
                        jobs.push_back({name, parse(*json, file), Product{}});
                        return;
                    } catch (const DataError& e) {
                        Log::error(std::string(e.what()) + fallbackNote(name));
                    }
                }
                placeholder(name);
            });
        if (!listed)
            return 0;

        std::vector<double> costs(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i)
            costs[i] = double(cost(jobs[i].recipe));
        std::vector<std::size_t> costliestFirst(jobs.size());
        std::iota(costliestFirst.begin(), costliestFirst.end(), 0);
        std::stable_sort(costliestFirst.begin(), costliestFirst.end(),
                         [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
        parallelFor(costliestFirst, costs, costInFlight_,
                    [&](std::size_t i) { jobs[i].product = build(jobs[i].recipe); });

        for (Job& job : jobs)
            store(job.name, job.recipe, std::move(job.product));
        return int(jobs.size());
    }

    /// The end of every error line about the recipe `name`: "; sound \"drum\" is silent".
    std::string fallbackNote(const std::string& name) const;

private:
    /// Calls each(name, file, json) for every *.json in `folder` in name order, with a null json (and an error
    /// line) for a file that cannot be opened or is not JSON. False (and an error line) when the folder
    /// cannot be read.
    bool readEach(const std::string& folder, const std::function<void(const std::string& name, const std::string& file,
                                                                      const nlohmann::json* json)>& each) const;
    /// Runs work(i) for every index in `order`, handing indices out in that order, except that under a cap
    /// (`costInFlight` > 0) an index starts only when the costs under way leave room for costs[i] or none are
    /// under way; a later, cheaper index that fits goes first meanwhile.
    static void parallelFor(const std::vector<std::size_t>& order, const std::vector<double>& costs,
                            double costInFlight, const std::function<void(std::size_t)>& work);

    const char* kind_;
    const char* fallback_;
    double costInFlight_;
};

} // namespace tw
