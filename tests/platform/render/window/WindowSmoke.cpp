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

TEST(WindowSmoke, ShowcaseDrawsAPictureThroughTheSdlDriver) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display; ctest runs this under xvfb-run";

    Engine engine;
    engine.setContentDir(content(""));
    ProjectSettings::load(content("project.json")).apply(engine);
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

} // namespace
} // namespace tw
