/*
 * Enters the wildlife components in the type registry, so that they can be found by text name.
 * Some types have their fields and messages bound right here through member pointers, some are
 * entered by name alone, and the rest are handed the registry through their own static
 * registerType.
 */
#include "wildlife/RegisterWildlife.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "wildlife/AnimationHandler.h"
#include "wildlife/Area.h"
#include "wildlife/AreaManager.h"
#include "wildlife/BirdController.h"
#include "wildlife/BlackFishMovement.h"
#include "wildlife/DeerAnimator.h"
#include "wildlife/DeerMovementScript.h"
#include "wildlife/FishMovementScript.h"
#include "wildlife/LightningScript.h"
#include "wildlife/LightningSound.h"
#include "wildlife/PersonAreaManager.h"
#include "wildlife/RandomFishesMovement.h"
#include "wildlife/Way_Points.h"

void registerWildlife(tw::TypeRegistry& registry) {
    using W = Way_Points;
    // The quoted names are separate from the C++ names: the message "start" runs startAtNode.
    // Renaming a member breaks the build here, but a changed string is not caught by the compiler.
    // setNewPath has no message, so code calls it directly.
    registry.add<W>("Way_Points")
        .field("objectToMoveTowards", &W::objectToMoveTowards)
        .field("path", &W::path)
        .field("speed", &W::speed)
        .field("turnSpeed", &W::turnSpeed)
        .field("currentNodeIndex", &W::currentNodeIndex)
        .field("currentNodeTrasform", &W::currentNodeTrasform)
        .field("follow", &W::follow)
        .field("isCustomStart", &W::isCustomStart)
        .message("start", &W::startAtNode)
        .message("setCustomStartNode", &W::setCustomStartNode)
        .message("checkAndChangeNextNode", &W::checkAndChangeNextNode);

    registry.add<DeerMovementScript>("DeerMovementScript")
        .field("deers", &DeerMovementScript::deers)
        .field("movePos", &DeerMovementScript::movePos)
        .field("fleePoint", &DeerMovementScript::fleePoint)
        .field("doAlert", &DeerMovementScript::doAlert)
        .message("startDeerRunning", &DeerMovementScript::startDeerRunning)
        .message("gameOver", &DeerMovementScript::gameOver);
    // Entered by name only, with no fields or messages bound in this call.
    registry.add<DeerAnimator>("DeerAnimator");
    registry.add<AnimationHandler>("AnimationHandler")
        .field("rightScratch", &AnimationHandler::rightScratch)
        .field("leftScratch", &AnimationHandler::leftScratch)
        .message("onHitRightEventComplete", &AnimationHandler::onHitRightEventComplete)
        .message("onHitLeftEventComplete", &AnimationHandler::onHitLeftEventComplete);
    // From here to Area, the class itself decides what it registers, so a change to its bindings
    // belongs in its registerType.
    RandomFishesMovement::registerType(registry);
    BlackFishMovement::registerType(registry);
    FishMovementScript::registerType(registry);
    BirdController::registerType(registry);
    LightningScript::registerType(registry);
    LightningSound::registerType(registry);
    PersonAreaManager::registerType(registry);
    Area::registerType(registry);
    registry.add<AreaManager>("AreaManager");
}
