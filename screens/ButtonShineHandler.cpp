/*
 * logoHandler schedules ShineHandler, which plays the animation and, while `repeat` is set, calls
 * logoHandler again: a timer loop that ends once `repeat` is cleared.
 */
#include "screens/ButtonShineHandler.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void ButtonShineHandler::start() {
    if (shineAtStart)
        logoHandler();
}

void ButtonShineHandler::logoHandler() {
    // The method is named by a string, so renaming ShineHandler means changing this text too.
    invoke("ShineHandler", waitingTime);
}

void ButtonShineHandler::ShineHandler() {
    tw::Animation* anim = gameObject().getComponent<tw::Animation>();
    if (!anim || !anim->play("logoShine"))
        tw::Log::debug("ButtonShineHandler on \"" + gameObject().name() + "\": no animation \"logoShine\" to play");
    // Reached even when nothing could be played, so a missing animation does not end the loop.
    if (repeat)
        logoHandler();
}

void ButtonShineHandler::registerType(tw::TypeRegistry& registry) {
    registry.add<ButtonShineHandler>("ButtonShineHandler")
        .field("shineAtStart", &ButtonShineHandler::shineAtStart)
        .field("repeat", &ButtonShineHandler::repeat)
        .message("logoHandler", &ButtonShineHandler::logoHandler)
        .message("ShineHandler", &ButtonShineHandler::ShineHandler);
}
