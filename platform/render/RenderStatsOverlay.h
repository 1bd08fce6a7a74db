#pragma once
#include <memory>
#include <string>

#include "platform/render/gui/GuiSkin.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace tw {

/// A developer overlay drawn with the immediate-mode GUI: frames per second and, unfolded by its small
/// button, the last frame's draw calls, triangles and culling. Headless it shows zeros for the GPU figures.
class RenderStatsOverlay : public Behaviour {
public:
    TextAnchor corner = TextAnchor::UpperRight;
    bool showDetails = true;
    int fontSize = 14;
    std::string skin; // a GUI skin of content/skins; empty: the current skin

    void update() override;
    void onGui() override;

    /// Frames per second, smoothed over about half a second of frames.
    float framesPerSecond() const { return fps_; }

private:
    float fps_ = 0.0f;
    std::shared_ptr<const GuiSkin> loaded_;
    std::string loadedName_;
};

} // namespace tw
