#pragma once
// Boats crossing the main menu: at creation one copy of each of the first four `vehicles` at the matching
// spawn point, turned about the vertical by +90, -90, -90 and +90 degrees; every frame each is made active
// and moved 0.08 units along its own forward (per frame, not per second). Nothing brings them back.
// Units are those of the spawn point's parent, where the copies go: a scaled rig fits the menu's view.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class MainMenuVehicles : public tw::Behaviour {
public:
    static constexpr int kVehicles = 4;
    static constexpr float kStep = 0.08f; // units per frame

    std::vector<tw::ObjectRef> spawnPoints;
    std::vector<tw::ObjectRef> vehicles; // templates

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::ObjectRef newVehicle, newVehicle1, newVehicle2, newVehicle3;
};
