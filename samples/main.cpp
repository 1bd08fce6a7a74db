// Loads samples/hello.json into a headless engine and runs two seconds of frames.
#include <cstdio>

#include "HelloSpinner.h"
#include "platform/scene/Engine.h"

int main() {
    tw::Engine engine;                          // clocks, input, registry, scene ...
    samples::registerSamples(engine.registry()); // make "HelloSpinner" known to scene files
    if (!engine.scenes().loadSceneFileNow(std::string(TIDEWATCH_SOURCE_DIR) + "/samples/hello.json", "hello"))
        return 3;
    engine.scene().find("Spinner")->sendMessage("Reverse"); // a message by name
    for (int frame = 0; frame < 120; ++frame)
        engine.frame(1.0 / 60.0); // the headless driver does exactly this
    std::printf("done after %lld frames\n", engine.time().frameCount());
    return 0;
}
