#include "platform/render/gui/SaveFailureNote.h"

#include "platform/render/gui/Gui.h"
#include "platform/render/gui/GuiSkin.h"
#include "platform/scene/Engine.h"

namespace tw {

namespace {
constexpr int kFrontDepth = -1000000; // lower is nearer: in front of every game GUI
constexpr float kMargin = 8.0f;       // pixels from the screen corner
constexpr float kHeight = 22.0f;      // pixels
constexpr float kWidth = 260.0f;      // pixels
} // namespace

// Drawn first in the GUI pass (the render service has begun it), in front through the depth.
void SaveFailureNote::guiBegin() {
    const bool failing = engine_->prefs().saveFailing();
    if (failing && !wasFailing_)
        shownFor_ = 0.0f;
    wasFailing_ = failing;
    if (shownFor_ < 0.0f)
        return;
    shownFor_ += engine_->time().unscaledDeltaTime();
    if (shownFor_ > kShowSeconds) {
        shownFor_ = -1.0f;
        return;
    }
    GuiStyle style = Gui::skin().label;
    style.fontSize = 14;
    style.alignment = TextAnchor::LowerLeft;
    style.normal.textColor = Color{1.0f, 0.85f, 0.6f, 0.9f};
    const int depth = Gui::depth();
    Gui::setDepth(kFrontDepth);
    const float screenHeight = float(engine_->screen().height);
    Gui::label(Rect{kMargin, screenHeight - kMargin - kHeight, kWidth, kHeight}, kText, style);
    Gui::setDepth(depth);
}

} // namespace tw
