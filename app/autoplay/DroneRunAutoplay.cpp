/*
 * Registers a factory that flies DroneRun with the shared FlightAutoplay; holdAltitude stays
 * false, so the slider alone sets the height and tilting only turns.
 */
#include "app/autoplay/DroneRunAutoplay.h"

#include "app/OperationAutoplay.h"
#include "app/autoplay/FlightAutoplay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tw {

void registerDroneRunAutoplay() {
    addOperationAutoplay("DroneRun", [](Engine& engine) -> std::unique_ptr<Autoplay> {
        FlightAutoplay::Plan plan;
        plan.scene = "DroneRun";
        plan.counterName = "target";
        plan.throttle = 0.7f;
        plan.height = 10.0f; // under the transports, over the waves
        // Looked up again on each steering frame; a null result levels the device.
        plan.nextGoal = [](Scene& scene) { return scene.find("Target/Zone"); };
        return std::make_unique<FlightAutoplay>(engine, std::move(plan));
    });
}

} // namespace tw
