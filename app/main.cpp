// tidewatch: plays in a window, or headless (--headless) for tests and automation (--script FILE).
#include "app/Game.h"

int main(int argc, char** argv) {
    tw::ParsedOptions parsed = tw::parseOptions(argc, argv);
    if (parsed.exitNow)
        return *parsed.exitNow;
    return tw::runGame(parsed.options, argc > 0 ? argv[0] : "");
}
