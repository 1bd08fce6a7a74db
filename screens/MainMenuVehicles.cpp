/*
 * Creates the boats once, then pushes them forward frame by frame. start fills the four private
 * references by index and leaves one empty where its template or spawn point is missing; update
 * skips empty references, so a bad slot costs one boat and not the others.
 */
#include "screens/MainMenuVehicles.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void MainMenuVehicles::start() {
    static constexpr std::array<float, kVehicles> kTurn{90.0f, -90.0f, -90.0f, 90.0f}; // degrees about +y
    std::array<tw::ObjectRef*, kVehicles> made{&newVehicle, &newVehicle1, &newVehicle2, &newVehicle3};
    for (int i = 0; i < kVehicles; ++i) {
        tw::GameObject* tmpl = i < int(vehicles.size()) ? vehicles[size_t(i)].get() : nullptr;
        tw::GameObject* at = i < int(spawnPoints.size()) ? spawnPoints[size_t(i)].get() : nullptr;
        if (!tmpl || !at) {
            tw::Log::debug("MainMenuVehicles: no vehicle or spawn point " + std::to_string(i) + "; it is left out");
            continue;
        }
        const glm::quat turn = glm::angleAxis(glm::radians(kTurn[size_t(i)]), glm::vec3(0, 1, 0));
        // Beside the spawn point, under the same parent: the menu's rig sets the units the step is in.
        tw::Transform* rig = at->transform().parent();
        // The turn is multiplied on the right, so it is about the rig's own vertical; without a
        // parent the identity rotation stands in. The spawn point gives its position only, not its
        // rotation.
        made[size_t(i)]->reset(engine().scene().instantiate(*tmpl, at->transform().position(),
                                                            (rig ? rig->rotation() : glm::quat(1, 0, 0, 0)) * turn, rig));
    }
}

void MainMenuVehicles::update() {
    for (tw::ObjectRef* v : {&newVehicle, &newVehicle1, &newVehicle2, &newVehicle3})
        if (tw::GameObject* o = v->get()) {
            // Repeated each frame, so a copy of an inactive template appears, and a boat hidden
            // elsewhere is shown again at the next update.
            o->setActive(true);
            tw::Transform& t = o->transform();
            t.setLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0, 0, kStep));
        }
}

void MainMenuVehicles::registerType(tw::TypeRegistry& registry) {
    registry.add<MainMenuVehicles>("MainMenuVehicles")
        .field("spawnPoints", &MainMenuVehicles::spawnPoints)
        .field("vehicles", &MainMenuVehicles::vehicles);
}
