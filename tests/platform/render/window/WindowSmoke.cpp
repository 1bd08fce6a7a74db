// Opens the real SDL driver (window, GL 3.3 core context), renders frames of the showcase scene and
// checks the picture: not blank, sky at the top, GUI on top. Run through ctest (label "window"), which
// starts it under a virtual X server; without a display it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/app/ProjectSettings.h"
#include "platform/app/SdlDriver.h"
#include "platform/anim/Animation.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/sprites/TextureLibrary.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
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

// A window on the shipped content; skipped without a display.
class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hasDisplay())
            GTEST_SKIP() << "no X display; ctest runs this under xvfb-run";
        useShippedContent(engine);
        registerRender(engine.registry());
    }
    void TearDown() override { driver.close(engine); }

    // Opens the window, plays the fixture scene `name` for `frames` frames and takes the picture.
    void playFixture(const std::string& name, int frames, Image& shot) {
        RunOptions options;
        options.frames = frames;
        std::string error;
        ASSERT_TRUE(driver.open(engine, options, error)) << error;
        const std::string scene =
            std::string(TIDEWATCH_SOURCE_DIR) + "/tests/platform/render/window/fixtures/" + name + ".json";
        ASSERT_TRUE(engine.scenes().loadSceneFileNow(scene, name)) << engine.scenes().lastError();
        driver.run(engine, options, nullptr);
        shot = driver.capture(engine);
    }

    Engine engine;
    SdlDriver driver{false};
};

TEST_F(WindowSmoke, ShowcaseDrawsAPictureThroughTheSdlDriver) {
    registerRenderAnimation(engine.registry());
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
}

// The sea's own program colours the water over shallows: looking straight down, the water over a shoal
// on the left leans to the material's turquoise shallow colour, the open water on the right stays blue.
TEST_F(WindowSmoke, TheSeaTurnsTurquoiseOverShallowsAndStaysBlueInOpenWater) {
    Image shot;
    ASSERT_NO_FATAL_FAILURE(playFixture("shallows", 5, shot));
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
}

// Faceted lighting per vertex: a face's shade follows its normal in the world, which a stretched mesh turns
// (through the model's cofactors) and a mirrored one keeps. The middle of each white wedge's slope shows
// the ambient and sun light worked out here for that normal.
TEST_F(WindowSmoke, FacesTakeTheShadeOfTheirNormalInTheWorldStretchedOrMirrored) {
    Image shot;
    ASSERT_NO_FATAL_FAILURE(playFixture("facets", 3, shot));
    ASSERT_EQ(shot.height, 720);

    RenderService& render = installRender(engine);
    const SceneLighting light = RenderQueue::lighting(render);
    GameObject* eye = engine.scene().find("Camera");
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(eye->getComponent<Camera>(), nullptr);
    const CameraView view = RenderQueue::build(*eye->getComponent<Camera>(), render, light);
    const RenderEnvironment& env = light.environment;
    const glm::vec3 sky = glm::vec3(env.ambientSky.r, env.ambientSky.g, env.ambientSky.b) * env.ambientIntensity;
    const glm::vec3 ground =
        glm::vec3(env.ambientGround.r, env.ambientGround.g, env.ambientGround.b) * env.ambientIntensity;
    auto shadeOf = [&](glm::vec3 n) {
        const glm::vec3 c =
            glm::mix(ground, sky, n.y * 0.5f + 0.5f) + light.sunColor * std::max(glm::dot(n, -light.sunDirection), 0.0f);
        return glm::clamp(c, 0.0f, 1.0f) * 255.0f;
    };
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1)); // the wedge's slope, outwards
    struct Case {
        const char* name;
        glm::vec3 normal; // the slope's normal in the world
    };
    const Case cases[] = {
        {"Wedge", slope},
        {"MirroredWedge", slope},
        {"TallWedge", glm::normalize(slope / glm::vec3(2, 6, 2))}, // stretched up: a steeper slope
    };
    for (const Case& c : cases) {
        GameObject* o = engine.scene().find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        const glm::vec4 clip = view.viewProjection * glm::vec4(o->transform().position(), 1.0f);
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * float(shot.width));
        const int y = int((0.5f - clip.y / clip.w * 0.5f) * float(shot.height));
        ASSERT_TRUE(x > 2 && x < shot.width - 3 && y > 2 && y < shot.height - 3) << c.name;
        const glm::vec3 want = shadeOf(c.normal);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(int(shot.at(x, y)[k]), want[k], 3.0f) << c.name << " channel " << k;
    }
    // The steeper slope is no copy of the others' shade: the check above tells the normals apart.
    EXPECT_GT(glm::length(shadeOf(cases[2].normal) - shadeOf(slope)), 20.0f);
}

// Many instances of one mesh go in a few draws, each draw instance standing for several of them: every box
// of a wall of them must still be drawn where its own transform puts it and in its own colour. The boxes'
// red rises a little from box to box, so a box drawn with another's transform or colour breaks the order.
TEST_F(WindowSmoke, EveryInstanceOfABigBatchIsDrawnWithItsOwnTransformAndColour) {
    RunOptions options;
    options.frames = 2;
    std::string error;
    ASSERT_TRUE(driver.open(engine, options, error)) << error;
    const std::string scene = std::string(TIDEWATCH_SOURCE_DIR) + "/tests/platform/render/window/fixtures/instances.json";
    ASSERT_TRUE(engine.scenes().loadSceneFileNow(scene, "instances")) << engine.scenes().lastError();
    constexpr int kAcross = 15, kDown = 10; // more than one draw instance's worth, and some left over
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kAcross * kDown; ++i) {
        GameObject* o = engine.scene().createObject("Box" + std::to_string(i));
        o->transform().setPosition({float(i % kAcross) * 2.0f - 14.0f, float(i / kAcross) * 2.0f - 9.0f, 30.0f});
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh.name = "box";
        r->color = Color(0.1f + 0.005f * float(i), 0.5f, 0.5f);
        boxes.push_back(o);
    }
    driver.run(engine, options, nullptr);
    const Image shot = driver.capture(engine);
    ASSERT_EQ(shot.height, 720);

    RenderService& render = installRender(engine);
    const CameraView view =
        RenderQueue::build(*engine.scene().find("Camera")->getComponent<Camera>(), render, RenderQueue::lighting(render));
    int lastRed = -1;
    const uint8_t* first = nullptr;
    for (GameObject* o : boxes) {
        const glm::vec4 clip = view.viewProjection * glm::vec4(o->transform().position(), 1.0f);
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * float(shot.width));
        const int y = int((0.5f - clip.y / clip.w * 0.5f) * float(shot.height));
        ASSERT_TRUE(x > 0 && x < shot.width && y > 0 && y < shot.height) << o->name();
        const uint8_t* p = shot.at(x, y);
        if (!first)
            first = p;
        EXPECT_GE(int(p[0]), lastRed) << o->name() << " is not the next box along";
        EXPECT_EQ(int(p[1]), int(first[1])) << o->name();
        EXPECT_EQ(int(p[2]), int(first[2])) << o->name();
        lastRed = int(p[0]);
    }
    EXPECT_GT(lastRed, int(first[0]) + 60) << "the boxes share one colour";
}

// An image drawn magnified goes up without its smaller mip levels; a later draw of it minified must still
// read the levels, made then, and not its first level alone. Stripes a pixel high average to grey from the
// second level on, where the first level alone shows stripes (aliased) at that size. The image comes from
// the sprite cache or is an added one (whose pixels are gone once uploaded), square or of uneven sides (odd
// sizes further down its chain), and is drawn magnified before or after minified in the same frame.
TEST_F(WindowSmoke, AnImageFirstDrawnMagnifiedStillShowsItsMipLevelsWhenDrawnMinified) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-levels-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "recipes");
    constexpr int kSide = 64;
    RenderService& render = installRender(engine);
    render.textures().setSpriteCacheFolder((dir / "cache").string());
    render.textures().setSpriteFolder((dir / "recipes").string());
    auto addStripes = [&](const std::string& name, int width, int height, bool recipe) {
        nlohmann::json stripes = {{"size", {width, height}}, {"background", "#000000"}, {"shapes", nlohmann::json::array()}};
        Image added = Image::blank(width, height);
        for (int y = 0; y < height; ++y) {
            if (y % 2 == 0)
                stripes["shapes"].push_back({{"type", "rect"}, {"box", {0, y, width, 1}}, {"color", "#ffffff"}});
            for (int x = 0; x < width; ++x) {
                uint8_t* p = added.at(x, y);
                p[0] = p[1] = p[2] = y % 2 == 0 ? 255 : 0;
                p[3] = 255;
            }
        }
        if (recipe)
            std::ofstream(dir / "recipes" / (name + ".json")) << stripes.dump();
        else
            render.textures().add(name, added);
    };
    struct Case {
        const char* sprite;
        bool cached; // a sprite recipe, painted into the cache; otherwise an added image
        int width, height;
        bool magnifiedFirst;
    };
    const Case cases[] = {
        {"stripes_a", true, kSide, kSide, true},  {"stripes_b", true, kSide, kSide, false},
        {"added_a", false, kSide, kSide, true},   {"added_b", false, kSide, kSide, false},
        {"stripes_c", true, 66, 62, true},        {"added_c", false, 66, 62, true},
    };
    for (const Case& c : cases)
        addStripes(c.sprite, c.width, c.height, c.cached);
    RunOptions options;
    options.frames = 2;
    std::string error;
    ASSERT_TRUE(driver.open(engine, options, error)) << error;
    const std::string scene = std::string(TIDEWATCH_SOURCE_DIR) + "/tests/platform/render/window/fixtures/flat.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + (c.magnifiedFirst ? ", magnified first" : ", minified first"));
        ASSERT_TRUE(engine.scenes().loadSceneFileNow(scene, "flat")) << engine.scenes().lastError();
        // Sprites draw by sorting order; another image between the two keeps them in draws of their own.
        auto addSprite = [&](const std::string& name, glm::vec3 at, float scale, int order) {
            GameObject* o = engine.scene().createObject(name);
            o->transform().setPosition(at);
            o->transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
            auto* r = o->addComponent<SpriteRenderer>();
            r->sprite.name = name == "Between" ? "builtin/white" : c.sprite;
            r->pixelsPerUnit = float(kSide);
            r->pivot = {0.5f, 0.5f};
            r->sortingOrder = order;
        };
        addSprite("Big", {-2.0f, 0.0f, 0.0f}, 4.0f, c.magnifiedFirst ? 0 : 2); // 6.25 pixels a texel
        addSprite("Between", {5.0f, 3.0f, 0.0f}, 0.1f, 1);
        addSprite("Small", {3.0f, 0.0f, 0.0f}, 0.2f, c.magnifiedFirst ? 2 : 0); // 0.31 pixels a texel
        driver.run(engine, options, nullptr);
        const Image shot = driver.capture(engine);
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 720);

        // Magnified: the stripes themselves, black and white.
        int darkest = 255, lightest = 0;
        for (int y = 360 - 150; y <= 360 + 150; ++y) {
            darkest = std::min(darkest, int(shot.at(640 - 200, y)[1]));
            lightest = std::max(lightest, int(shot.at(640 - 200, y)[1]));
        }
        EXPECT_LT(darkest, 30);
        EXPECT_GT(lightest, 225);
        // Minified: grey throughout, away from the edges.
        for (int y = 360 - 6; y <= 360 + 6; ++y)
            for (int x = 940 - 6; x <= 940 + 6; ++x)
                ASSERT_NEAR(int(shot.at(x, y)[1]), 128, 20) << "at " << x << ", " << y;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tw
