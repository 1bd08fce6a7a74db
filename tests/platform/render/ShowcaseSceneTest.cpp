#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/anim/Animation.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/SceneManager.h"

namespace tw::test {
namespace {

// The showcase scene loads headless without a complaint, keeps to the frame budget of a mission (at most
// ~35,000 triangles and a few hundred draws per frame) and still has something of every kind to draw.
class ShowcaseSceneTest : public RenderFixture {};

TEST_F(ShowcaseSceneTest, LoadsHeadlessAndKeepsToTheFrameBudget) {
    Engine& engine = this->engine();
    engine.screen().width = 1280;
    engine.screen().height = 720;
    registerRenderAnimation(engine.registry());
    LogCapture log;
    ASSERT_TRUE(engine.scenes().loadSceneFileNow(contentPath("scenes/showcase.json"), "showcase"))
        << engine.scenes().lastError();
    for (int i = 0; i < 120; ++i)
        frame();
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    EXPECT_EQ(log.count("[warning]"), 0);

    std::vector<CameraView> views = RenderQueue::buildAll(RenderService::of(engine));
    ASSERT_EQ(views.size(), 2u); // the world and the HUD
    long long triangles = 0;
    size_t draws = 0, quads = 0, instances = 0;
    for (const CameraView& v : views) {
        triangles += v.triangles;
        draws += v.opaque.size() + v.transparent.size();
        quads += v.quads.size() / 4;
        for (const MeshBatch& b : v.opaque)
            instances += b.count;
    }
    EXPECT_LE(triangles, 35000);
    EXPECT_LE(draws, 300u);
    EXPECT_GT(instances, 150u); // instancing keeps many props in few draws
    EXPECT_GT(quads, 40u);      // sprites, text and particles
    EXPECT_GE(views[0].points.size(), 3u);
    EXPECT_GT(RenderService::of(engine).gui().drawList().quadCount(), 20);
}

} // namespace
} // namespace tw::test
