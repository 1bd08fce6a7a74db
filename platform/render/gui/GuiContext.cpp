/*
 * Turns GUI calls into textured quads and tracks which button holds the pointer. Between begin()
 * and end(), each call bakes the current colour, matrix and depth into its quads, so changing them
 * affects only what follows; end() then has the draw list sorted. Buttons have no identity but
 * their call order in the pass, so a held button must keep its place in that order until the
 * release.
 */
#include "platform/render/gui/GuiContext.h"

#include <algorithm>

#include "platform/render/text/FontLibrary.h"
#include "platform/render/RenderService.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/Engine.h"

namespace tw {

GuiContext::GuiContext(Engine& engine, RenderService& render)
    : engine_(&engine), render_(&render), skin_(render.defaultSkin()) {}

// A null skin is ignored, because skin() dereferences skin_ without a check.
void GuiContext::setSkin(std::shared_ptr<const GuiSkin> skin) {
    if (skin)
        skin_ = std::move(skin);
}

// The pressed control in hot_ is left alone, as a press and its release may fall in different
// passes. Numbering starts at 1 because 0 in hot_ means that no control is held.
void GuiContext::begin() {
    list_.clear();
    color = Color::white();
    matrix = glm::mat3(1.0f);
    depth = 0;
    enabled = true;
    nextId_ = 1;
    inPass_ = true;
}

void GuiContext::end() {
    list_.finish();
    const Input& in = engine_->input();
    // Frees the pointer even if the held button was not called in this pass. Otherwise hot_ would
    // stay set and button() would refuse new presses.
    if (in.mouseButtonUp(0) || !in.mouseButton(0))
        hot_ = 0;
    inPass_ = false;
}

glm::vec2 GuiContext::pointer() const {
    glm::vec2 m = engine_->input().mousePosition();
    // Flips y to run downwards: on a screen 600 high, a mouse y of 550 becomes 50.
    return {m.x, float(engine_->screen().height) - m.y};
}

glm::vec2 GuiContext::pointerInRect() const {
    // The matrix maps GUI coordinates to the screen, so its inverse brings the pointer back to
    // where the unturned rectangle can be tested. This needs an invertible matrix.
    glm::vec3 p = glm::inverse(matrix) * glm::vec3(pointer(), 1.0f);
    return {p.x, p.y};
}

std::array<glm::vec2, 4> GuiContext::corners(const Rect& r) const {
    auto at = [&](float x, float y) {
        glm::vec3 p = matrix * glm::vec3(x, y, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    // The order must match the one addQuad() pairs with texture coordinates.
    return {at(r.x, r.y), at(r.xMax(), r.y), at(r.xMax(), r.yMax()), at(r.x, r.yMax())};
}

void GuiContext::drawTexture(const Rect& r, Texture t, Color tint, glm::vec4 uv) {
    if (!t.valid() || r.width == 0 || r.height == 0)
        return;
    Color c{tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
    list_.addQuad(t.id, corners(r), uv, c, depth);
}

void GuiContext::drawSliced(const Rect& r, Texture t, Color tint) {
    const auto* e = render_->textures().entry(t.id);
    if (!e || e->image.empty())
        return;
    // Sprite borders are left, bottom, right, top.
    float l = float(e->meta.border.x), b = float(e->meta.border.y), rr = float(e->meta.border.z),
          tp = float(e->meta.border.w);
    if (l + rr <= 0 && b + tp <= 0) {
        drawTexture(r, t, tint);
        return;
    }
    // Squeeze the borders when the rectangle is smaller than they are.
    float sx = std::min(1.0f, r.width / std::max(l + rr, 1e-3f)), sy = std::min(1.0f, r.height / std::max(tp + b, 1e-3f));
    // Rectangle and image are cut along the same border lines into 3 by 3 cells, so only the
    // middle row and column stretch. With side borders of 16 on an image 64 wide, drawn 200 wide
    // at x = 0, xs is 0, 16, 184, 200 and us is 0, 0.25, 0.75, 1.
    const float w = float(e->image.width), h = float(e->image.height);
    const float xs[4] = {r.x, r.x + l * sx, r.xMax() - rr * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + tp * sy, r.yMax() - b * sy, r.yMax()};
    const float us[4] = {0, l / w, 1 - rr / w, 1};
    const float vs[4] = {0, tp / h, 1 - b / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Squeezed borders leave no middle: at a width of 16 the same image gets sx = 0.5 and
            // xs of 0, 8, 8, 16, so the middle column is skipped.
            if (cell.width > 0 && cell.height > 0)
                drawTexture(cell, t, tint, {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
}

void GuiContext::drawText(const TextLayoutResult& layout, glm::vec2 origin, Color tint) {
    for (const LaidOutGlyph& g : layout.glyphs) {
        Texture atlas = render_->fontTexture(g.face);
        Color c{g.color.r * tint.r * color.r, g.color.g * tint.g * color.g, g.color.b * tint.b * color.b,
                g.color.a * tint.a * color.a};
        Rect r{origin.x + g.p0.x, origin.y + g.p0.y, g.p1.x - g.p0.x, g.p1.y - g.p0.y};
        list_.addQuad(atlas.id, corners(r), {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y}, c, depth);
    }
}

void GuiContext::label(const Rect& r, std::string_view text, const GuiStyle& style, const GuiStyleState& state) {
    if (text.empty())
        return;
    TextStyle ts;
    ts.face = style.bold ? FontFace::SansBold : FontFace::Sans;
    ts.size = float(std::max(style.fontSize, 1));
    ts.color = state.textColor;
    Rect inner{r.x + style.padding.x, r.y + style.padding.y, r.width - style.padding.x - style.padding.z,
               r.height - style.padding.y - style.padding.w};
    TextLayoutOptions options;
    options.maxWidth = style.wordWrap ? std::max(inner.width, 1.0f) : 0.0f;
    glm::vec2 f = anchorFraction(style.alignment);
    options.alignment = f.x == 0 ? TextAlignment::Left : (f.x == 1 ? TextAlignment::Right : TextAlignment::Center);
    TextLayoutResult layout = layoutText(render_->fonts(), text, ts, options);
    // The anchor shares out the space left over: text 40 wide in an inner width of 100, centred,
    // starts 30 in. Text larger than the rectangle makes this negative and spills over, evenly
    // when centred.
    glm::vec2 origin{inner.x + (inner.width - layout.size.x) * f.x, inner.y + (inner.height - layout.size.y) * f.y};
    drawText(layout, origin, Color::white());
}

void GuiContext::styled(const Rect& r, std::string_view text, Texture image, const GuiStyle& style,
                        const GuiStyleState& state) {
    // Background, image and text share one depth, so this call order is what puts the text on top.
    if (state.background.valid())
        drawSliced(r, state.background, Color::white());
    if (image.valid()) {
        // The image keeps its aspect, centred in the padded rectangle.
        Rect inner{r.x + style.padding.x, r.y + style.padding.y, r.width - style.padding.x - style.padding.z,
                   r.height - style.padding.y - style.padding.w};
        // The smaller ratio makes the whole image fit: 64 by 32 in 100 by 100 gives s = 1.5625, so
        // 100 by 50, placed 25 down.
        float s = std::min(inner.width / float(std::max(image.width, 1)), inner.height / float(std::max(image.height, 1)));
        float w = float(image.width) * s, h = float(image.height) * s;
        drawTexture({inner.x + (inner.width - w) * 0.5f, inner.y + (inner.height - h) * 0.5f, w, h}, image, Color::white());
    }
    label(r, text, style, state);
}

bool GuiContext::button(const Rect& r, std::string_view text, Texture image, const GuiStyle& style) {
    // Taken even when disabled, so that switching a button off does not renumber the ones after
    // it.
    const int id = nextId_++;
    const Input& in = engine_->input();
    const bool inside = r.contains(pointerInRect());
    // While this button is held, others called later under the same pointer find hot_ taken.
    // Testing the press before the release lets both count in one frame.
    if (enabled && in.mouseButtonDown(0) && inside && hot_ == 0)
        hot_ = id;
    const bool pressed = hot_ == id && in.mouseButton(0);
    bool clicked = false;
    if (hot_ == id && in.mouseButtonUp(0)) {
        // A release outside gives up the click but still frees the pointer.
        clicked = inside && enabled;
        hot_ = 0;
    }
    // A held button looks active only while the pointer is over it; dragged off it shows normal,
    // and dragged back, active again.
    const GuiStyleState& state = (pressed && inside) ? style.active : (inside ? style.hover : style.normal);
    styled(r, text, image, style, state);
    return clicked;
}

} // namespace tw
