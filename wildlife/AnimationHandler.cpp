/*
 * Fades two scratch marks a little each frame and brings one back to full opacity when its
 * animation event arrives. The fade's progress is held in the renderers' alpha, so an event during
 * a fade simply restarts it.
 */
#include "wildlife/AnimationHandler.h"

#include "platform/core/MathUtil.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

tw::MeshRenderer* rendererOf(const tw::ObjectRef& mark) {
    tw::GameObject* o = mark.get();
    return o ? o->getComponent<tw::MeshRenderer>() : nullptr;
}

void fade(const tw::ObjectRef& mark) {
    if (tw::MeshRenderer* r = rendererOf(mark)) {
        // The clamp keeps alpha at 0 once the fade is over, since this goes on running every
        // frame.
        float alpha = tw::clamp01(r->color.a - AnimationHandler::kFadePerFrame);
        r->color = tw::Color{1.0f, 1.0f, 1.0f, alpha};
    }
}

void show(const tw::ObjectRef& mark) {
    tw::GameObject* o = mark.get();
    if (!o)
        return;
    // start() left the mark inactive, so raising its alpha alone would not show it.
    o->setActive(true);
    if (tw::MeshRenderer* r = rendererOf(mark))
        r->color = tw::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace

void AnimationHandler::start() {
    for (const tw::ObjectRef* mark : {&rightScratch, &leftScratch})
        if (tw::GameObject* o = mark->get())
            o->setActive(false);
}

void AnimationHandler::update() {
    fade(rightScratch);
    fade(leftScratch);
}

void AnimationHandler::onHitRightEventComplete() {
    show(rightScratch);
}

void AnimationHandler::onHitLeftEventComplete() {
    show(leftScratch);
}
