// The settings file on arbitrary bytes: loading never throws or aborts, a damaged file is kept aside, and
// whatever loads writes back and reads again to the same values (the write's fsyncs are skipped here).
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/data/Prefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        tw::Log::setConsoleLevel(tw::LogLevel::Error);
        char pattern[] = "/tmp/tw-fuzz-prefs-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "prefs.json";
    fs::remove_all(folder());
    fs::create_directories(folder());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    tw::Prefs prefs(file.string());
    tw::PrefsFileOps ops = tw::PrefsFileOps::system();
    ops.fsync = [](int) { return 0; };
    prefs.setFileOps(ops);
    if (!prefs.damagedCopy().empty() && fs::exists(file))
        std::abort(); // a damaged file is moved aside, never left to fail the next start again
    prefs.setInt("fuzz_marker", 1);
    if (!prefs.flush())
        std::abort();
    tw::Prefs again(file.string());
    if (!again.damagedCopy().empty())
        std::abort(); // what we wrote must read back
    for (const char* key : {"coins", "levels_unlocked", "app_review", "fuzz_marker"})
        if (prefs.get(key) != again.get(key))
            std::abort();
    return 0;
}
