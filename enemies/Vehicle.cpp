/*
 * Registers Vehicle by name and binds the "DoDamage" message to its inherited doDamageMessage.
 */
#include "enemies/Vehicle.h"

#include "platform/scene/TypeRegistry.h"

void Vehicle::registerType(tw::TypeRegistry& registry) {
    registry.add<Vehicle>("Vehicle").message("DoDamage", &Vehicle::doDamageMessage);
}
