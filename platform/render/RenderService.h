#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/text/FontLibrary.h"
#include "platform/render/gui/GuiContext.h"
#include "platform/render/gui/GuiSkin.h"
#include "platform/render/mesh/MaterialLibrary.h"
#include "platform/render/mesh/MeshLibrary.h"
#include "platform/render/FrameTimes.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderStats.h"
#include "platform/render/sprites/TextureLibrary.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Ref.h"

namespace tw {

class Engine;

/// The renderer's engine-side state, with or without a GPU: the mesh, material, texture and font
/// libraries, the scene's environment, the GUI pass and its draw list, the UI's selected element, screen
/// capture requests and the last frame's figures. The GL backend (platform/render/GlRenderer) reads it
/// to draw; headless runs keep everything but the drawing. Installed by installRender(); components reach
/// it through RenderService::of(engine), which installs it on first use.
class RenderService : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Render; }
    explicit RenderService(Engine& engine);
    ~RenderService() override;

    /// The engine's render service, added on first use.
    static RenderService& of(Engine& engine);
    static RenderService* find(Engine& engine);

    Engine& engine() const { return *engine_; }
    MeshLibrary& meshes() { return meshes_; }
    MaterialLibrary& materials() { return materials_; }
    TextureLibrary& textures() { return textures_; }
    FontLibrary& fonts() { return fonts_; }
    /// The atlas texture of a face (laid out glyphs carry its texture coordinates).
    Texture fontTexture(FontFace face);
    std::shared_ptr<const GuiSkin> defaultSkin();
    /// The soft round dot particles draw with when they name no sprite.
    Texture particleTexture();
    GuiContext& gui() { return *gui_; }

    /// The live scene's environment block, read when the scene loads; a bad block logs one error
    /// (file and pointer) and gives the defaults.
    const RenderEnvironment& environment();

    // The UI's selected element: the last HUD element pressed.
    GameObject* selectedElement() const { return selected_.get(); }
    void claimPress(GameObject& element);

    // Screen capture: the windowed driver writes the next drawn frame to each requested path.
    void requestScreenshot(std::string path);
    std::vector<std::string> takeScreenshotRequests();

    /// Sends a texture to the GPU before its first draw, at the start of the next drawn frame, so a screen
    /// that shows it later does not pay for the upload then. Nothing is kept without a GPU.
    void uploadAhead(Texture texture) {
        if (hasGpu_ && texture.id > 0)
            uploadsAhead_.push_back(texture.id);
    }
    /// The textures asked for since the last call (the GL backend takes them once a frame).
    std::vector<int> takeUploadsAhead() { return std::exchange(uploadsAhead_, {}); }

    /// True while a GL context draws the frames (set by the windowed driver).
    bool hasGpu() const { return hasGpu_; }
    void setHasGpu(bool on) { hasGpu_ = on; }
    RenderStats& stats() { return stats_; }

    /// Per-frame times the drivers record; the overlay and the --stats file read them.
    FrameTimes& frameTimes() { return frameTimes_; }
    /// The frame-time overlay over every scene; F3 toggles it.
    bool statsOverlay() const { return statsOverlay_; }
    void setStatsOverlay(bool on) { statsOverlay_ = on; }

    /// The 3D render scale (RenderScale). The stored setting kRenderScaleKey holds a fixed scale in
    /// [0.5, 1]; missing or 0 means automatic. Read again at each scene load.
    static constexpr const char* kRenderScaleKey = "render_scale";
    RenderScale& renderScaleControl() { return renderScale_; }
    float renderScale() const { return renderScale_.value(); }
    bool renderScaleAuto() const { return renderScale_.automatic(); }

    void afterUpdate() override;
    void sceneLoaded() override;
    void guiBegin() override;
    void guiEnd() override;

private:
    Engine* engine_;
    MeshLibrary meshes_;
    MaterialLibrary materials_;
    TextureLibrary textures_;
    FontLibrary fonts_;
    Texture fontTextures_[2];
    Texture particleTexture_;
    std::shared_ptr<const GuiSkin> defaultSkin_;
    std::unique_ptr<GuiContext> gui_;
    RenderEnvironment environment_;
    nlohmann::json environmentSource_;
    bool environmentRead_ = false;
    ObjectRef selected_;
    bool pressClaimed_ = false;
    std::vector<std::string> screenshots_;
    std::vector<int> uploadsAhead_;
    bool hasGpu_ = false;
    RenderStats stats_;
    FrameTimes frameTimes_;
    bool statsOverlay_ = false;
    RenderScale renderScale_;
    float storedScale_ = -1.0f; // the stored setting last applied; -1: none yet
};

} // namespace tw
