// Prints the two counters the kill test writes, "RUN STEP", from a settings file, or "none" when there is
// no file. Exits 1, saying why, when the file does not parse as a settings object: that is what a kill
// must never leave behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs-print FILE\n");
        return 2;
    }
    if (!std::filesystem::exists(argv[1])) {
        std::printf("none\n");
        return 0;
    }
    try {
        const nlohmann::json doc = tw::readJsonFile(argv[1]);
        if (!doc.is_object())
            throw tw::DataError(argv[1], "not an object of settings");
        long long run = 0, step = 0;
        if (doc.contains("kill_run")) {
            if (!doc["kill_run"].is_number_integer() || !doc["kill_step"].is_number_integer())
                throw tw::DataError(argv[1], "kill_run and kill_step are not both whole numbers");
            run = doc["kill_run"].get<long long>();
            step = doc["kill_step"].get<long long>();
        }
        std::printf("%lld %lld\n", run, step);
        return 0;
    } catch (const tw::DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
