/*
 * Smooths the frame rate in update() and draws it in onGui() with the renderer's latest figures.
 * The panel's size follows the font size and its place follows the chosen corner. The current GUI
 * skin is shared state, so onGui() saves it first and restores it last.
 */
#include "platform/render/RenderStatsOverlay.h"

#include <cmath>
#include <cstdio>

#include "platform/render/gui/Gui.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

void RenderStatsOverlay::update() {
    const float dt = engine().time().unscaledDeltaTime();
    if (dt <= 0)
        return;
    // The weight depends on elapsed time, so smoothing is alike at any frame rate: a 1/60 s frame
    // moves the average about 3% of the way.
    const float k = 1.0f - std::exp(-dt / 0.5f);
    fps_ = fps_ <= 0 ? 1.0f / dt : fps_ + (1.0f / dt - fps_) * k;
}

void RenderStatsOverlay::onGui() {
    if (!skin.empty() && skin != loadedName_) {
        // The name is recorded before loading, so a skin that fails to load is not tried again at
        // every GUI pass.
        loadedName_ = skin;
        loaded_ = GuiSkin::load(skin);
    }
    std::shared_ptr<const GuiSkin> previous = Gui::skinPtr();
    if (!skin.empty() && loaded_)
        Gui::setSkin(loaded_);
    const RenderStats& s = RenderService::of(engine()).stats();
    const ScreenInfo& screen = engine().screen();
    const float line = float(fontSize) * 1.25f;
    const float width = float(fontSize) * 19.0f;
    const int lines = showDetails ? 4 : 1;
    const float height = line * float(lines) + 12.0f;
    glm::vec2 f = anchorFraction(corner);
    // Keeps 8 pixels clear of the edges: with width 266 on a 1280 screen, fraction 0 starts at 8
    // and fraction 1 ends at 1272.
    Rect box{(float(screen.width) - width - 16.0f) * f.x + 8.0f, (float(screen.height) - height - 16.0f) * f.y + 8.0f,
             width, height};
    Gui::box(box);
    GuiStyle text = Gui::skin().label;
    text.fontSize = fontSize;
    text.wordWrap = false;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.0f fps  %.1f ms", double(fps_), fps_ > 0 ? 1000.0 / double(fps_) : 0.0);
    // Narrower than the lines below, to leave room for the fold button.
    Gui::label({box.x + 12, box.y + 6, width - 40, line}, buf, text);
    if (showDetails) {
        std::snprintf(buf, sizeof buf, "%d draw calls", s.drawCalls);
        Gui::label({box.x + 12, box.y + 6 + line, width - 24, line}, buf, text);
        std::snprintf(buf, sizeof buf, "%lld triangles", s.triangles);
        Gui::label({box.x + 12, box.y + 6 + line * 2, width - 24, line}, buf, text);
        std::snprintf(buf, sizeof buf, "%d drawn, %d culled, %d cameras", s.visibleRenderers, s.culledRenderers, s.cameras);
        Gui::label({box.x + 12, box.y + 6 + line * 3, width - 24, line}, buf, text);
    }
    GuiStyle small = Gui::skin().button;
    small.fontSize = fontSize;
    small.padding = glm::vec4(0.0f);
    if (Gui::button({box.xMax() - line - 6, box.y + 5, line, line}, showDetails ? "-" : "+", small))
        showDetails = !showDetails;
    Gui::setSkin(previous); // the game's skin stays the current one
}

} // namespace tw
