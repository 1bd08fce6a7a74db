/*
 * Removes a mine that is both old enough and far enough from the player. start looks the player up
 * by name once, and update adds up the mine's age and tests both limits.
 */
#include "enemies/MineCollisionScript.h"

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void MineCollisionScript::start() {
    PLayer = engine().scene().find("PlayerPlane");
    ObjectDestroyMsgSent = false;
}

void MineCollisionScript::update() {
    timing += engine().time().deltaTime();
    tw::GameObject* player = PLayer.get();
    if (!player || ObjectDestroyMsgSent)
        return;
    // Both limits are strict: a mine exactly 1000 units away stays, however old. The flag is set
    // first so that later frames do not ask again.
    if (glm::distance(player->transform().position(), transform().position()) > kMaxDistance && timing > kMinAge) {
        ObjectDestroyMsgSent = true;
        DestroyObject();
    }
}

void MineCollisionScript::DestroyObject() { engine().scene().destroy(&gameObject()); }

void MineCollisionScript::registerType(tw::TypeRegistry& registry) {
    registry.add<MineCollisionScript>("MineCollisionScript").message("DestroyObject", &MineCollisionScript::DestroyObject);
}
