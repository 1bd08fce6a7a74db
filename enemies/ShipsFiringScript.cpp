/*
 * Registers the marker by name alone; its range is not exposed as a field.
 */
#include "enemies/ShipsFiringScript.h"

#include "platform/scene/TypeRegistry.h"

void ShipsFiringScript::registerType(tw::TypeRegistry& registry) {
    registry.add<ShipsFiringScript>("ShipsFiringScript");
}
