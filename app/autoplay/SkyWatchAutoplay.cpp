/*
 * Describes the "SkyWatch" flight as a plan of settings and a goal-picking function, and registers
 * a factory that builds a fresh FlightAutoplay from it for the engine it is given.
 */
#include "app/autoplay/SkyWatchAutoplay.h"

#include "app/OperationAutoplay.h"
#include "app/autoplay/FlightAutoplay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tw {

void registerSkyWatchAutoplay() {
    addOperationAutoplay("SkyWatch", [](Engine& engine) -> std::unique_ptr<Autoplay> {
        FlightAutoplay::Plan plan;
        plan.scene = "SkyWatch";
        plan.counterName = "rings";
        plan.throttle = 1.0f;
        plan.holdAltitude = true;
        // The first ring still lit, in route order.
        plan.nextGoal = [](Scene& scene) -> GameObject* {
            // The route is looked up on each call, as the function captures nothing; null means no
            // route or no active ring left.
            GameObject* route = scene.find("Route");
            if (!route)
                return nullptr;
            for (Transform* ring : route->transform().children())
                if (ring->gameObject().activeInHierarchy())
                    return &ring->gameObject();
            return nullptr;
        };
        return std::make_unique<FlightAutoplay>(engine, std::move(plan));
    });
}

} // namespace tw
