/*
 * Schedules the bullet's delayed destruction once, at start, so no countdown has to be kept per
 * frame.
 */
#include "enemies/HeliBulletHandler.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void HeliBulletHandler::start() { engine().scene().destroy(&gameObject(), kLifeSeconds); }

void HeliBulletHandler::registerType(tw::TypeRegistry& registry) {
    registry.add<HeliBulletHandler>("HeliBulletHandler");
}
