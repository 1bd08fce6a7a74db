// The command line on arbitrary bytes, one argument a line: options either parse or end the run with an
// exit code; nothing throws past the parser or aborts.
#include "FuzzInput.h"

#include <cstdio>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"tidewatch"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        const char c = char(data[i]);
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else if (c != '\0') {
            current += c;
        }
    }
    if (!current.empty())
        args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    tw::ParsedOptions parsed = tw::parseOptions(int(args.size()), argv.data());
    if (parsed.exitNow && *parsed.exitNow != 0 && *parsed.exitNow != 2)
        std::abort(); // options end a run with 0 (help, version) or 2 (bad options) only
    std::fflush(stdout);
    return 0;
}
