/*
 * Sends each deer to the point with the same index by a linear tween, from a routine that start()
 * launches with no delay. A missing deer or point costs only that deer its run; the loop goes on
 * with the rest.
 */
#include "wildlife/DeerMovementScript.h"

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

void DeerMovementScript::start() {
    startRoutine(startMoving(0.0f));
}

tw::Routine DeerMovementScript::startMoving(float delay) {
    // A wait of no time still lets a frame pass, so every deer has started first.
    if (delay > 0.0f)
        co_await tw::wait(delay);
    else
        co_await tw::nextFrame();
    tw::Tweens& tweens = tw::Tweens::of(engine());
    for (size_t i = 0; i < deers.size(); ++i) {
        tw::GameObject* deer = deers[i].get();
        if (!deer) {
            tw::Log::warning("DeerMovementScript \"" + gameObject().name() + "\": deer " + std::to_string(i) +
                             " is missing");
            continue;
        }
        // A deer without children, or whose first child has no Animation, is still moved.
        if (deer->transform().childCount() > 0)
            if (auto* anim = deer->transform().child(0)->gameObject().getComponent<tw::Animation>())
                anim->stop();
        // Checked after the animation is stopped, so a deer without a point stands still with its
        // animation stopped.
        if (i >= movePos.size()) {
            tw::Log::warning("DeerMovementScript \"" + gameObject().name() + "\": no point for deer " +
                             std::to_string(i) + "; it stays");
            continue;
        }
        // A point 40 units from the controller gives 0.5 * 40 = 20 s, wherever the deer itself
        // stands.
        float seconds = kSecondsPerUnit * glm::distance(transform().position(), movePos[i]);
        tweens.moveTo(*deer, movePos[i], seconds).ease(tw::Ease::linear);
    }
}

void DeerMovementScript::startDeerRunning() {
    doAlert = false;
}

void DeerMovementScript::gameOver() {}
