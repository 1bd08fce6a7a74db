/*
 * Runs two routines side by side from start: one waits and then changes the scene, the other
 * pulses a block and restarts itself by name. blockNum carries the turn from one run of the
 * animation to the next.
 */
#include "screens/LoadingScript.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

void LoadingScript::start() {
    // By name, so each can be started again by name.
    startRoutine("animateLoadingBlocks");
    startRoutine("replaceScene");
}

tw::Routine LoadingScript::replaceScene() {
    co_await tw::wait(5.0f);
    tw::Log::debug("Replace Scene");
    engine().scenes().loadScene("MainMenu");
}

tw::Routine LoadingScript::animateLoadingBlocks() {
    // With fewer than three children the index can pass the end; that turn then logs a warning and
    // the cycle goes on.
    tw::Transform* block = blockNum < transform().childCount() ? transform().child(blockNum) : nullptr;
    if (block) {
        tw::GameObject& b = block->gameObject();
        // The block's own z is reused in both targets, so the pulse changes just x and y.
        float z = block->localScale().z;
        tw::Tweens& tweens = tw::Tweens::of(engine());
        tweens.scaleTo(b, {1.4f, 1.4f, z}, 1.0f).ease(tw::Ease::easeInOutBack);
        // Starting after 0.5 s, this one ends the growth above: half a second up, one second down.
        tweens.scaleTo(b, {1.0f, 1.0f, z}, 1.0f).ease(tw::Ease::easeInOutBack).delay(0.5f);
    } else {
        tw::Log::warning("LoadingScript: \"" + gameObject().name() + "\" has no block " + std::to_string(blockNum));
    }
    // Runs 0, 1, 2, 0. Three turns of 0.5 s make 1.5 s, the length of one pulse (0.5 s up, 1 s
    // down), so a block is back at 1.0 when its next turn comes.
    blockNum = blockNum >= 2 ? 0 : blockNum + 1;
    co_await tw::wait(0.5f);
    startRoutine("animateLoadingBlocks");
}

void LoadingScript::registerType(tw::TypeRegistry& registry) {
    registry.add<LoadingScript>("LoadingScript")
        .property("blockNum", &LoadingScript::currentBlock, &LoadingScript::setBlockIgnored)
        .routine("animateLoadingBlocks", &LoadingScript::animateLoadingBlocks)
        .routine("replaceScene", &LoadingScript::replaceScene);
}
