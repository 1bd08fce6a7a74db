/*
 * Decides each frame whether to engage the submarine and passes that one decision to the patrol
 * and the launcher on the same object, either of which may be absent. Both are rewritten every
 * frame, so values set elsewhere do not last.
 */
#include "enemies/HeliFiringScript.h"

#include <glm/glm.hpp>

#include "enemies/HeliMissileLaunchScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "wildlife/Way_Points.h"

void HeliFiringScript::update() {
    tw::GameObject* sub = Submarine.get();
    Way_Points* patrol = gameObject().getComponent<Way_Points>();
    HeliMissileLaunchScript* launcher = gameObject().getComponent<HeliMissileLaunchScript>();
    // The null test comes first and guards both position reads; a height of exactly 83 does not
    // count.
    const bool engage = sub && glm::distance(transform().position(), sub->transform().position()) < Range &&
                        sub->transform().position().y > kDepthLine;
    if (patrol)
        patrol->setEnabled(!engage);
    if (launcher)
        launcher->isfireActive = engage;
    if (engage)
        transform().lookAt(sub->transform().position());
}

void HeliFiringScript::registerType(tw::TypeRegistry& registry) {
    registry.add<HeliFiringScript>("HeliFiringScript")
        .field("Submarine", &HeliFiringScript::Submarine)
        .field("Range", &HeliFiringScript::Range);
}
