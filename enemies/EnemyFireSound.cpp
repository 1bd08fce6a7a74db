/*
 * Gathers the tagged enemies anew each frame and starts this object's audio source when one of
 * them is near the target, so enemies that appear or vanish need no registration.
 */
#include "enemies/EnemyFireSound.h"

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void EnemyFireSound::update() {
    gameObject().scene().findWithTag("IslandEnemy", EnemyList1);
    gameObject().scene().findWithTag("BoatEnemy", EnemyList2);
    tw::GameObject* target = Target.get();
    if (!target) {
        warn_(gameObject(), "EnemyFireSound has no Target; the gunfire sound stays off");
        return;
    }
    tw::AudioSource* source = gameObject().getComponent<tw::AudioSource>();
    if (!source) {
        warn_(gameObject(), "EnemyFireSound has no audio source");
        return;
    }
    // The isPlaying test sits inside the loop, so several enemies in range share one running sound
    // instead of restarting it.
    for (const auto* list : {&EnemyList1, &EnemyList2})
        for (tw::GameObject* enemy : *list)
            if (glm::distance(enemy->transform().position(), target->transform().position()) < SoldierCommon::kRange &&
                !source->isPlaying())
                source->play();
}
