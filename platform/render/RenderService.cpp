/*
 * Holds the render state that outlives a frame and the engine callbacks that keep it current.
 * Built-in textures, the default skin and the parsed environment are made on first request and
 * then cached; a scene load drops the environment and applies the stored render scale if it
 * changed. A HUD element must claim a press before that frame's afterUpdate(), which settles the
 * selection from the claim and the touches.
 */
#include "platform/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tw {

RenderService::RenderService(Engine& engine) : engine_(&engine) {
    if (!engine.contentDir().empty()) {
        materials_.setFolder(engine.contentDir() + "/materials");
        textures_.setSpriteFolder(engine.contentDir() + "/sprites");
    }
    // Built in the constructor's body, when every other member is already initialised, because the
    // GUI context receives this service.
    gui_ = std::make_unique<GuiContext>(engine, *this);
}

RenderService::~RenderService() = default;

RenderService* RenderService::find(Engine& engine) { return engine.service<RenderService>(); }

RenderService& RenderService::of(Engine& engine) {
    if (RenderService* s = find(engine))
        return *s;
    return *engine.addService(std::make_shared<RenderService>(engine));
}

Texture RenderService::fontTexture(FontFace face) {
    const int i = face == FontFace::SansBold ? 1 : 0;
    if (!fontTextures_[i].valid()) {
        Font& f = fonts_.font(face);
        std::vector<uint8_t> coverage = f.takeCoverage();
        // Empty coverage goes in with a size of 0 by 0, so the dimensions never promise pixels the
        // vector does not hold.
        const bool drawn = !coverage.empty(); // a font that did not load draws nothing
        fontTextures_[i] = textures_.addCoverage(i ? "font.sansBold" : "font.sans", drawn ? Font::kAtlasWidth : 0,
                                                 drawn ? Font::kAtlasHeight : 0, std::move(coverage));
    }
    return fontTextures_[i];
}

Texture RenderService::particleTexture() {
    if (!particleTexture_.valid()) {
        constexpr int kSize = 32;
        Image dot = Image::blank(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1: column 0 gives -0.96875 and column 31 gives
                // 0.96875, so the dot is symmetric.
                float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint8_t* p = dot.at(x, y);
                p[0] = p[1] = p[2] = 255;
                // Smoothstep flattens the falloff at the centre and the rim: a = 0.25 gives alpha
                // 39, a = 0.5 gives 127.
                p[3] = uint8_t(a * a * (3 - 2 * a) * 255.0f);
            }
        particleTexture_ = textures_.add("particle.dot", std::move(dot));
    }
    return particleTexture_;
}

std::shared_ptr<const GuiSkin> RenderService::defaultSkin() {
    if (!defaultSkin_)
        defaultSkin_ = GuiSkin::makeDefault(textures_);
    return defaultSkin_;
}

const RenderEnvironment& RenderService::environment() {
    const nlohmann::json& env = engine_->scene().environment();
    if (environmentRead_ && environmentSource_ == env)
        return environment_;
    environmentRead_ = true;
    // Stored before parsing, so a bad block logs its error once and later calls return the
    // defaults until the block changes or a scene loads.
    environmentSource_ = env;
    const std::string& path = engine_->scenes().activeScenePath();
    const std::string file = path.empty() ? "scene " + engine_->scenes().activeSceneName() : path;
    try {
        environment_ = RenderEnvironment::parse(env, file);
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; the scene is drawn with the default sky, sun and fog");
        environment_ = RenderEnvironment{};
    }
    return environment_;
}

void RenderService::sceneLoaded() {
    // Forces a new parse even when the next scene's block is identical, so an error names the
    // right scene.
    environmentRead_ = false;
    const float stored = engine_->prefs().getFloat(kRenderScaleKey, 0.0f);
    // An unchanged setting is not applied again, so the scale the automatic mode has reached
    // carries over to the next scene.
    if (stored != storedScale_) {
        storedScale_ = stored;
        if (stored > 0.0f)
            renderScale_.setFixed(stored);
        else
            renderScale_.setAutomatic();
    }
    renderScale_.restart();
}

void RenderService::claimPress(GameObject& element) {
    selected_.reset(&element);
    pressClaimed_ = true;
}

void RenderService::afterUpdate() {
    // A press that no HUD element took clears the selection.
    bool began = false;
    for (const Touch& t : engine_->input().touches())
        began = began || t.phase == TouchPhase::Began;
    if (began && !pressClaimed_)
        selected_.reset(nullptr);
    // Cleared every frame, so a claim cannot shield the selection from a later press elsewhere.
    pressClaimed_ = false;
    if (engine_->input().keyDown("f3"))
        statsOverlay_ = !statsOverlay_;
}

void RenderService::requestScreenshot(std::string path) {
    if (!hasGpu_)
        Log::warning("no window draws this run: the screenshot " + path + " is not written");
    else
        screenshots_.push_back(std::move(path));
}

std::vector<std::string> RenderService::takeScreenshotRequests() { return std::exchange(screenshots_, {}); }

void RenderService::guiBegin() { gui_->begin(); }

void RenderService::guiEnd() {
    // Drawn before the GUI pass ends, so the overlay's own quads are part of the count below.
    if (statsOverlay_)
        drawFrameStatsOverlay(*this);
    gui_->end();
    stats_.guiQuads = gui_->drawList().quadCount();
}

} // namespace tw
