/*
 * Enters the vehicle, path, radar and prop components into one type registry. Types with a
 * registerType() of their own list their fields there, and the rest are added directly in this
 * function. A new component of this folder needs its own line here to be part of the call.
 */
#include "vehicles/RegisterVehicles.h"

#include "platform/scene/TypeRegistry.h"
#include "vehicles/Boat.h"
#include "vehicles/BoatWake.h"
#include "vehicles/CustomPath.h"
#include "vehicles/FanRotationScript.h"
#include "vehicles/FlightScript.h"
#include "vehicles/HarbourGate.h"
#include "vehicles/PathWay.h"
#include "vehicles/PoliceLightRotationScrpt.h"
#include "vehicles/RadarController.h"
#include "vehicles/RadarMovement.h"
#include "vehicles/RadarRotationScript.h"
#include "vehicles/RadarRotationScript1.h"
#include "vehicles/RayCastBoat.h"
#include "vehicles/RouteRing.h"
#include "vehicles/TestPlaneFollowScript.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/inifinteWater.h"
#include "vehicles/submarinemovement.h"

void registerVehicles(tw::TypeRegistry& registry) {
    // The two path types have their fields listed here, so a field added to either class that
    // should be registered must be added to these chains.
    registry.add<PathWay>("PathWay").field("nodes", &PathWay::nodes).field("isCircular", &PathWay::isCircular);
    registry.add<CustomPath>("CustomPath")
        .field("pathObject", &CustomPath::pathObject)
        .field("paths", &CustomPath::paths);
    VehicleControl::registerType(registry);
    RayCastBoat::registerType(registry);
    Boat::registerType(registry);
    BoatWake::registerType(registry);
    submarinemovement::registerType(registry);
    inifinteWater::registerType(registry);
    FanRotationScript::registerType(registry);
    RadarMovement::registerType(registry);
    // Neither radar script has a field to register, so the name is enough.
    registry.add<RadarRotationScript>("RadarRotationScript");
    registry.add<RadarRotationScript1>("RadarRotationScript1");
    PoliceLightRotationScrpt::registerType(registry);
    HarbourGate::registerType(registry);
    FlightScript::registerType(registry);
    TestPlaneFollowScript::registerType(registry);
    RadarController::registerType(registry);
    RouteRing::registerType(registry);
}
