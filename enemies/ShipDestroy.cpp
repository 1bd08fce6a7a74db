/*
 * Destroys the object of each entering collider without checking its tag, so whatever must survive
 * has to stay outside.
 */
#include "enemies/ShipDestroy.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void ShipDestroy::onTriggerEnter(tw::Collider& other) {
    engine().scene().destroy(&other.gameObject());
}

void ShipDestroy::registerType(tw::TypeRegistry& registry) {
    registry.add<ShipDestroy>("ShipDestroy");
}
