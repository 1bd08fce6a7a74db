/*
 * Turns tagged text into glyphs placed inside the element's rectangle, draws them and raises
 * clicks on links. Layout is lazy: drawing, hit-testing and the getters all reach it through
 * relayout, which keeps its result in mutable members, so even const calls may replace the markup
 * and glyphs. References handed out by layout() and links() point at that cache, and their
 * contents change at the next rebuild. update() follows one finger from a press on a link to its
 * release.
 */
#include "platform/render/gui/RichText.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/gui/GuiContext.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

void RichText::relayout() const {
    const Rect r = screenRect();
    const float k = layoutScale();
    // The key joins the inputs of the layout. The rectangle's height and position are left out
    // because only textOrigin uses them, and it computes them afresh on each call.
    std::string key = text + '\x01' + std::to_string(fontSize) + ',' + std::to_string(r.width) + ',' +
                      std::to_string(k) + ',' + std::to_string(int(alignment)) + ',' + (wordWrap ? 'w' : '-') +
                      std::to_string(lineSpacing) + std::to_string(color.r + color.g * 3 + color.b * 7 + color.a * 11) +
                      std::to_string(linkColor.r + linkColor.g * 3 + linkColor.b * 7 + linkColor.a * 11);
    if (key == key_)
        return;
    key_ = std::move(key);
    TextStyle base;
    base.size = float(std::max(fontSize, 1)) * k;
    base.color = color;
    // Links take the link colour unless a colour tag inside them says otherwise: mark them first.
    markup_ = RichTextMarkup::parse(text, base);
    for (TextSpan& s : markup_.spans)
        if (s.style.link >= 0 && s.style.color == color)
            s.style.color = linkColor;
    TextLayoutOptions options;
    // A width limit of 0 stands for no wrapping, so a wrapped element of zero width is given 1
    // pixel to keep the two cases apart.
    options.maxWidth = wordWrap ? std::max(r.width, 1.0f) : 0.0f;
    glm::vec2 f = anchorFraction(alignment);
    options.alignment = f.x == 0 ? TextAlignment::Left : (f.x == 1 ? TextAlignment::Right : TextAlignment::Center);
    options.lineSpacing = lineSpacing;
    layout_ = layoutText(RenderService::of(engine()).fonts(), markup_.spans, options);
}

const TextLayoutResult& RichText::layout() const {
    relayout();
    return layout_;
}

const std::vector<std::string>& RichText::links() const {
    relayout();
    return markup_.links;
}

// Shares out the space the text leaves free: 120 pixels of text in a 200 pixel rectangle at
// fraction 0.5 starts 40 pixels in. Text larger than the rectangle makes the difference negative,
// so centred text spills over both sides equally.
glm::vec2 RichText::textOrigin() const {
    const Rect r = screenRect();
    const TextLayoutResult& l = layout();
    glm::vec2 f = anchorFraction(alignment);
    return {r.x + (r.width - l.size.x) * f.x, r.y + (r.height - l.size.y) * f.y};
}

int RichText::linkIndexAt(glm::vec2 p) const {
    const TextLayoutResult& l = layout();
    const glm::vec2 o = textOrigin();
    // A glyph's box grows to its line's full advance height, so the gaps between letters and the space
    // above short letters still count as the link.
    for (const LaidOutGlyph& g : l.glyphs) {
        if (g.link < 0)
            continue;
        // A glyph 20 pixels high gets 9 more above and below, and every box 2 more on either side.
        // Where boxes overlap, the first glyph in layout order wins.
        const float pad = (g.p1.y - g.p0.y) * 0.35f + 2.0f;
        Rect box{o.x + g.p0.x - 2.0f, o.y + g.p0.y - pad, g.p1.x - g.p0.x + 4.0f, g.p1.y - g.p0.y + 2 * pad};
        if (box.contains(p))
            return g.link;
    }
    return -1;
}

std::string RichText::linkAt(glm::vec2 p) const {
    // This call must come first: it refreshes the layout, so the index and markup_.links belong to
    // the same text.
    int i = linkIndexAt(p);
    return i >= 0 && i < int(markup_.links.size()) ? markup_.links[size_t(i)] : std::string();
}

void RichText::update() {
    for (const Touch& t : engine().input().touches()) {
        glm::vec2 p = guiPoint(t);
        // A press anywhere in the rectangle selects the element, but only one on a link is
        // tracked. While a finger is tracked, new presses are ignored.
        if (finger_ < 0 && t.phase == TouchPhase::Began && screenRect().contains(p)) {
            claimPress();
            int link = linkIndexAt(p);
            if (link >= 0) {
                finger_ = t.fingerId;
                pressedLink_ = link;
            }
        }
        if (t.fingerId != finger_ || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled))
            continue;
        // The press is cleared before the event is raised, so a handler finds no press in
        // progress.
        const int pressed = pressedLink_;
        finger_ = -1;
        pressedLink_ = -1;
        // Only the end points count: sliding off the link and back still clicks, while a cancelled
        // touch does not.
        if (t.phase == TouchPhase::Ended && linkIndexAt(p) == pressed && pressed < int(markup_.links.size()))
            onLinkClick.invoke(markup_.links[size_t(pressed)]);
    }
}

void RichText::onDisable() {
    finger_ = -1;
    pressedLink_ = -1;
}

void RichText::onGui() {
    RenderService& render = RenderService::of(engine());
    GuiContext& g = render.gui();
    // The depth belongs to the shared GUI context, so it is put back for whatever draws next.
    const int saved = g.depth;
    g.depth = depth;
    const TextLayoutResult& l = layout();
    const glm::vec2 o = textOrigin();
    g.drawText(l, o, Color::white());
    if (underlineLinks) {
        for (const LaidOutGlyph& q : l.glyphs) {
            if (q.link < 0)
                continue;
            // A thin bar under the baseline across the character's advance, so a word's bars join.
            float thick = std::max(1.0f, float(std::max(fontSize, 1)) * layoutScale() * 0.07f);
            g.drawTexture({o.x + q.penX, o.y + q.baseline + thick, q.advance, thick}, render.textures().white(), q.color);
        }
    }
    g.depth = saved;
}

} // namespace tw
