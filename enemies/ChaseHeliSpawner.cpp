/*
 * Makes a level's helicopters once, on the first update, from the count held by the scene's
 * GameController. Each copy gets a start pose, a numbered name and the shared target, and is then
 * remembered by reference. A missing controller or template is logged and ends the attempt for
 * good.
 */
#include "enemies/ChaseHeliSpawner.h"

#include "core/GameController.h"
#include "enemies/HeliAIScriptPoliceChase.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void ChaseHeliSpawner::update() {
    // The level controller writes the targets in its start, so they are read in the first update, when
    // every start has run.
    if (done_)
        return;
    // Set before the lookups, so a failed attempt logs its warning once instead of every frame.
    done_ = true;
    tw::GameObject* controllerObject = engine().scene().find("GameController");
    GameController* controller = controllerObject ? controllerObject->getComponent<GameController>() : nullptr;
    if (!controller) {
        tw::Log::warning("\"" + gameObject().name() + "\": no GameController in the scene; no helicopter flies");
        return;
    }
    spawn(controller->TargetNoOfHelisDestroy);
}

void ChaseHeliSpawner::spawn(int count) {
    if (count <= 0)
        return;
    tw::GameObject* heliTemplate = Heli.get();
    if (!heliTemplate) {
        tw::Log::warning("\"" + gameObject().name() + "\": no Heli template; no helicopter flies");
        return;
    }
    tw::Scene& scene = engine().scene();
    for (int i = 0; i < count; ++i) {
        // The spawner's own pose is the fallback, used when there are no spawn points or the
        // chosen one is gone.
        glm::vec3 position = transform().position();
        glm::quat rotation = transform().rotation();
        if (!SpawnPoints.empty()) {
            // The remainder wraps the index: five helicopters over three points use points 0, 1,
            // 2, 0, 1.
            if (tw::GameObject* point = SpawnPoints[size_t(i) % SpawnPoints.size()].get()) {
                position = point->transform().position();
                rotation = point->transform().rotation();
            }
        }
        tw::GameObject* heli = scene.instantiate(*heliTemplate, position, rotation);
        heli->setName(heliTemplate->name() + std::to_string(i + 1));
        // The target is set on the copy, so the template stays unchanged. A copy without the
        // flight behaviour is still kept and counted.
        if (HeliAIScriptPoliceChase* flight = heli->getComponent<HeliAIScriptPoliceChase>())
            flight->Target = Target;
        else
            tw::Log::warning("\"" + gameObject().name() + "\": the Heli template has no HeliAIScriptPoliceChase");
        spawned_.emplace_back(heli);
    }
}

void ChaseHeliSpawner::registerType(tw::TypeRegistry& registry) {
    using S = ChaseHeliSpawner;
    registry.add<S>("ChaseHeliSpawner")
        .field("Heli", &S::Heli)
        .field("Target", &S::Target)
        .field("SpawnPoints", &S::SpawnPoints);
}
