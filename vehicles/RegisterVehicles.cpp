#include "vehicles/RegisterVehicles.h"

#include "platform/scene/TypeRegistry.h"
#include "vehicles/CustomPath.h"
#include "vehicles/FlightScript.h"
#include "vehicles/PathWay.h"
#include "vehicles/RadarController.h"
#include "vehicles/RouteRing.h"
#include "vehicles/TestPlaneFollowScript.h"

void registerVehicles(tw::TypeRegistry& registry) {
    registry.add<PathWay>("PathWay").field("nodes", &PathWay::nodes).field("isCircular", &PathWay::isCircular);
    registry.add<CustomPath>("CustomPath")
        .field("pathObject", &CustomPath::pathObject)
        .field("paths", &CustomPath::paths);
    FlightScript::registerType(registry);
    TestPlaneFollowScript::registerType(registry);
    RadarController::registerType(registry);
    RouteRing::registerType(registry);
}
