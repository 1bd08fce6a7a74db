#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}
class Timer;

/// The settings of an enemy-generation area: the kind of enemy, its template, how many it may make in
/// all and at a time, and the range of the generation interval. It only holds them (no enemies are
/// generated from it) and offers its timer factory.
class Area : public tw::Behaviour {
public:
    enum class AreaType { EnemyWithGUN = 0, EnemyWithBazzuka = 1 };

    AreaType areaType = AreaType::EnemyWithGUN;
    tw::ObjectRef enemy_prefab;          // the enemy template
    tw::ObjectRef previous_enemy_prefab; // the template used before
    int maxEnemyCount = 1;               // enemies the area may make in all
    int maxEnemy_at_a_Time = 1;          // enemies alive at once
    float timerValueMin = 5.0f;          // seconds, shortest generation interval
    float timerValueMax = 10.0f;         // seconds, longest generation interval
    tw::ObjectRef prefab_timer;          // template holding a Timer

    /// A new instance of `prefab_timer` at the world origin, unrotated, its Timer's interval `delay`
    /// seconds; null (and a log line) without a template or a Timer on it.
    Timer* CreateTimer(int delay);

    static void registerType(tw::TypeRegistry& registry);

private:
    std::vector<tw::ObjectRef> paths;          // paths for generated enemies
    tw::ObjectRef enemyParent, pathParent;     // parents of the generated enemies and of the paths
    std::vector<tw::ObjectRef> enemyArray;     // generated enemies
    std::vector<tw::ObjectRef> busyPathArray;  // paths in use
    int random = 0;
    float time = 0.0f;
    tw::Ref<Timer> enemyGenerationTimer;
};

template <>
struct tw::EnumNames<Area::AreaType> {
    static constexpr std::array<const char*, 2> names{"EnemyWithGUN", "EnemyWithBazzuka"};
};
