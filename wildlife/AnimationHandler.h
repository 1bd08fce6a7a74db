#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Claw-scratch marks: an animation event shows a mark at full opacity, and each frame every mark loses
/// 0.02 of opacity, so it is gone 50 frames later (a per-frame rate, not per second).
class AnimationHandler : public tw::Behaviour {
public:
    tw::ObjectRef rightScratch; // objects with a renderer whose colour is faded
    tw::ObjectRef leftScratch;

    static constexpr float kFadePerFrame = 0.02f;

    void start() override;
    void update() override;

    /// Animation events: show the right / left mark at full opacity.
    void onHitRightEventComplete();
    void onHitLeftEventComplete();
};
