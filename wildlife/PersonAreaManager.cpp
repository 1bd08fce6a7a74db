/*
 * Places a copy of each person template at the child point of the same index, then turns it by a
 * heading looked up from the scene name. The copies are collected in placed_ in placing order, so
 * after a skipped person the indexes there no longer match those in Persons.
 */
#include "wildlife/PersonAreaManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

float PersonAreaManager::heading(const std::string& sceneName, int index) {
    struct Turn {
        const char* scene;
        float first, second;
    };
    static constexpr Turn kTurns[] = {
        {"Level5", -80.0f, -115.0f}, {"Level8", 95.0f, 95.0f}, {"Level9", 200.0f, 250.0f}, {"Level10", 200.0f, 250.0f}};
    // The table has headings for persons 0 and 1 only: in "Level5" index 1 gives -115, index 2
    // gives 0.
    if (index < 0 || index > 1)
        return 0.0f;
    for (const Turn& t : kTurns)
        if (sceneName == t.scene)
            return index == 0 ? t.first : t.second;
    return 0.0f;
}

void PersonAreaManager::start() {
    tw::Scene& scene = engine().scene();
    const std::string& sceneName = engine().scenes().activeSceneName();
    tw::GameObject* points = personPoints.get();
    for (int i = 0; i < int(Persons.size()); ++i) {
        tw::Transform* point = points ? points->transform().child(i) : nullptr;
        tw::GameObject* tmpl = Persons[i].get();
        // When both are missing, the message names the placement point.
        if (!point || !tmpl) {
            tw::Log::warning("PersonAreaManager on \"" + gameObject().name() + "\": person " + std::to_string(i) +
                             (point ? " has no template" : " has no placement point") + ", not placed");
            continue;
        }
        spawnPoint.reset(&point->gameObject());
        tw::GameObject* person = scene.instantiate(*tmpl, point->position(), glm::quat(1, 0, 0, 0));
        if (!person)
            continue;
        // Makes the person show whatever active state the copy came with.
        person->setActive(true);
        // 0 stands for no turn. The copy starts unrotated, so the turn is its whole heading:
        // person 0 in "Level9" ends at 200 degrees about y.
        if (const float turn = heading(sceneName, i); turn != 0.0f)
            person->transform().rotate(glm::vec3(0, 1, 0), turn, tw::Space::World);
        placed_.emplace_back(person);
    }
}

void PersonAreaManager::registerType(tw::TypeRegistry& registry) {
    registry.add<PersonAreaManager>("PersonAreaManager")
        .field("personAreas", &PersonAreaManager::personAreas)
        .field("personPoints", &PersonAreaManager::personPoints)
        .field("Persons", &PersonAreaManager::Persons);
}
