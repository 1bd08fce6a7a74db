// Opens the real SDL driver (window, GL 3.3 core context), renders frames of the showcase scene and
// checks the picture: not blank, sky at the top, GUI on top. Run through ctest (label "window"), which
// starts it under a virtual X server; without a display it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriver.h"
#include "platform/anim/Animation.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tw {
namespace {

std::string content(const std::string& rel) { return std::string(TIDEWATCH_SOURCE_DIR) + "/content/" + rel; }

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void useShippedContent(Engine& engine) {
    engine.setContentDir(content(""));
    ProjectSettings::load(content("project.json")).apply(engine);
}

TEST(WindowSmoke, ShowcaseDrawsAPictureThroughTheSdlDriver) {
    if (!hasDisplay())
        GTEST_SKIP() << "no X display; ctest runs this under xvfb-run";

    Engine engine;
    useShippedContent(engine);
    registerRender(engine.registry());
    registerRenderAnimation(engine.registry());
    SdlDriver driver(false);
    RunOptions options;
    options.frames = 30;
    options.screenshot = std::filesystem::temp_directory_path().string() + "/tidewatch-window-smoke.png";
    std::string error;
    ASSERT_TRUE(driver.open(engine, options, error)) << error;
    ASSERT_TRUE(engine.scenes().loadSceneFileNow(content("scenes/showcase.json"), "showcase"))
        << engine.scenes().lastError();
    driver.run(engine, options, nullptr);
    EXPECT_EQ(driver.framesRun(), 30);

    const RenderStats& stats = driver.stats();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_GT(stats.drawCalls, 20);
    EXPECT_GT(stats.triangles, 5000);
    EXPECT_GT(stats.guiQuads, 20);

    Image shot = driver.capture(engine);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            const uint8_t* p = shot.at(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 2000u) << "the frame is (nearly) one colour";
    // The top left above the horizon is sky: blue over red.
    const uint8_t* sky = shot.at(200, 40);
    EXPECT_GT(int(sky[2]), int(sky[0]) + 40);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    driver.close(engine);
}

// The sea's own program colours the water over shallows: looking straight down, the water over a shoal
// on the left leans to the material's turquoise shallow colour, the open water on the right stays blue.
TEST(WindowSmoke, TheSeaTurnsTurquoiseOverShallowsAndStaysBlueInOpenWater) {
    if (!hasDisplay())
        GTEST_SKIP() << "no X display; ctest runs this under xvfb-run";

    Engine engine;
    useShippedContent(engine);
    registerRender(engine.registry());
    SdlDriver driver(false);
    RunOptions options;
    options.frames = 5;
    std::string error;
    ASSERT_TRUE(driver.open(engine, options, error)) << error;
    const std::string scene = std::string(TIDEWATCH_SOURCE_DIR) + "/tests/platform/render/window/fixtures/shallows.json";
    ASSERT_TRUE(engine.scenes().loadSceneFileNow(scene, "shallows")) << engine.scenes().lastError();
    driver.run(engine, options, nullptr);

    Image shot = driver.capture(engine);
    ASSERT_EQ(shot.width, 1280);
    // Green over blue, over a patch round a point: how far the water leans from the open sea's blue to
    // turquoise (the waves light neighbouring pixels differently).
    auto lean = [&](int cx) {
        int sum = 0, n = 0;
        for (int y = shot.height / 2 - 40; y <= shot.height / 2 + 40; y += 10)
            for (int x = cx - 40; x <= cx + 40; x += 10, ++n)
                sum += int(shot.at(x, y)[1]) - int(shot.at(x, y)[2]);
        return sum / n;
    };
    const int shoal = lean(shot.width / 2 - 416), open = lean(shot.width / 2 + 416);
    EXPECT_GT(shoal, open + 20) << "over the shoal " << shoal << ", open water " << open;
    EXPECT_LT(open, -10) << "open water reads blue";
    driver.close(engine);
}

} // namespace
} // namespace tw
