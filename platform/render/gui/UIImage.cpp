/*
 * Draws a sprite or a flat colour in the rectangle that drawnRect fits to the sprite's shape and
 * then cuts to the fill amount.
 */
#include "platform/render/gui/UIImage.h"

#include <algorithm>

#include "platform/render/gui/GuiContext.h"
#include "platform/render/RenderService.h"

namespace tw {

Rect UIImage::drawnRect() const {
    Rect r = screenRect();
    if (preserveAspect && !sprite.empty()) {
        Texture t = RenderService::of(engine()).textures().get(sprite.name);
        if (t.width > 0 && t.height > 0) {
            // The smaller ratio fits the whole picture: 100x50 in 200x200 becomes 200x100, with 50
            // pixels free above and below.
            float s = std::min(r.width / float(t.width), r.height / float(t.height));
            float w = float(t.width) * s, h = float(t.height) * s;
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
    }
    r.width *= std::clamp(fillAmount, 0.0f, 1.0f);
    return r;
}

void UIImage::onGui() {
    GuiContext& g = RenderService::of(engine()).gui();
    const int saved = g.depth;
    g.depth = depth;
    Rect r = drawnRect();
    RenderService& render = RenderService::of(engine());
    if (sprite.empty()) {
        g.drawTexture(r, render.textures().white(), color);
    } else {
        Texture t = render.textures().get(sprite.name);
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        // The texture is cut by the same fraction as the rectangle, so a partial fill crops the
        // picture instead of squeezing it.
        if (f < 1.0f)
            g.drawTexture(r, t, color, {0, 0, f, 1});
        else
            g.drawSliced(r, t, color);
    }
    g.depth = saved;
}

} // namespace tw
