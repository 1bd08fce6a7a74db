#pragma once
#include "platform/core/Color.h"
#include "platform/render/gui/UIElement.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

/// A picture on the HUD: a sprite (9-sliced by its border) or, without one, a flat colour panel.
/// `fillAmount` below 1 shows only that fraction of it, from the left (health bars and the like).
class UIImage : public UIElement {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool preserveAspect = false;
    float fillAmount = 1.0f; // 0..1

    void onGui() override;
    /// The rectangle the picture fills now (aspect and fill applied), GUI pixels.
    Rect drawnRect() const;
};

} // namespace tw
