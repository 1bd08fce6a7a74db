/*
 * Lays out a component's text in font pixels and maps that layout into the object's own space. The
 * layout is cached: localPoint() and bounds() both go through layout(), so whichever is called
 * first after a change redoes it. Enabling and disabling keep the scene's list, which all()
 * returns, up to date.
 */
#include "platform/render/text/TextMesh.h"

#include <algorithm>

#include "platform/render/RenderService.h"
#include "platform/render/gui/RichTextMarkup.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Scene.h"

namespace tw {
glm::vec2 anchorFraction(TextAnchor anchor) {
    const int i = int(anchor);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

void TextMesh::onEnable() { gameObject().scene().addEnabled(*this); }

void TextMesh::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<TextMesh*>& TextMesh::all(const Scene& scene) { return scene.enabled<TextMesh>(); }

const TextLayoutResult& TextMesh::layout() const {
    // Asked once per glyph while drawing: the settings laid out last are compared as they are, building
    // nothing, and copied only when they change.
    LaidOut now{fontSize, alignment, lineSpacing, bold, richText, color};
    // anchor and characterSize are not compared because localPoint() applies them afterwards; a
    // new setting that affects the layout must join LaidOut.
    if (laidOut_ && now == laidSettings_ && text == laidText_)
        return layout_;
    laidText_ = text;
    laidSettings_ = now;
    laidOut_ = true;
    TextStyle style;
    style.face = bold ? FontFace::SansBold : FontFace::Sans;
    style.size = float(std::max(fontSize, 1));
    style.color = color;
    TextLayoutOptions options;
    options.alignment = alignment;
    options.lineSpacing = lineSpacing;
    FontLibrary& fonts = RenderService::of(engine()).fonts();
    layout_ = richText ? layoutText(fonts, RichTextMarkup::parse(text, style).spans, options)
                       : layoutText(fonts, text, style, options);
    return layout_;
}

glm::vec2 TextMesh::localPoint(glm::vec2 p) const {
    const TextLayoutResult& l = layout();
    glm::vec2 a = anchorFraction(anchor) * l.size;
    const float s = worldPerPixel();
    return {(p.x - a.x) * s, (a.y - p.y) * s};
}

Bounds TextMesh::bounds() const {
    const TextLayoutResult& l = layout();
    const glm::mat4& m = transform().localToWorldMatrix();
    // y flips between the two spaces, so the layout's bottom-left corner becomes the minimum.
    glm::vec2 lo = localPoint({0, l.size.y}), hi = localPoint({l.size.x, 0});
    Bounds local = Bounds::fromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
    return local.transformed(m);
}

} // namespace tw
