/*
 * Makes timers from the area's template and registers the area's settings by name.
 */
#include "wildlife/Area.h"

#include "core/Timer.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

Timer* Area::CreateTimer(int delay) {
    tw::GameObject* tmpl = prefab_timer.get();
    // glm takes the quaternion's w first, so (1, 0, 0, 0) is the identity: no rotation.
    tw::GameObject* copy = tmpl ? engine().scene().instantiate(*tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)) : nullptr;
    Timer* timer = copy ? copy->getComponent<Timer>() : nullptr;
    // One test covers both failures, a missing template and a copy without a Timer, so they share
    // the warning.
    if (!timer) {
        tw::Log::warning("Area on \"" + gameObject().name() + "\": no timer template with a Timer (prefab_timer)");
        return nullptr;
    }
    // The delay comes in whole seconds and is widened here: 7 becomes 7.0.
    timer->SetTimeDuration(float(delay));
    return timer;
}

void Area::registerType(tw::TypeRegistry& registry) {
    registry.add<Area>("Area")
        .field("areaType", &Area::areaType)
        .field("enemy_prefab", &Area::enemy_prefab)
        .field("previous_enemy_prefab", &Area::previous_enemy_prefab)
        .field("maxEnemyCount", &Area::maxEnemyCount)
        .field("maxEnemy_at_a_Time", &Area::maxEnemy_at_a_Time)
        .field("timerValueMin", &Area::timerValueMin)
        .field("timerValueMax", &Area::timerValueMax)
        .field("prefab_timer", &Area::prefab_timer);
}
