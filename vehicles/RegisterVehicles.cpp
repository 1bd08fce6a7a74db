#include "vehicles/RegisterVehicles.h"

#include "platform/scene/TypeRegistry.h"
#include "vehicles/Boat.h"
#include "vehicles/CustomPath.h"
#include "vehicles/PathWay.h"
#include "vehicles/RayCastBoat.h"
#include "vehicles/VehicleControl.h"

void registerVehicles(tw::TypeRegistry& registry) {
    registry.add<PathWay>("PathWay").field("nodes", &PathWay::nodes).field("isCircular", &PathWay::isCircular);
    registry.add<CustomPath>("CustomPath")
        .field("pathObject", &CustomPath::pathObject)
        .field("paths", &CustomPath::paths);
    VehicleControl::registerType(registry);
    RayCastBoat::registerType(registry);
    Boat::registerType(registry);
}
