#include <gtest/gtest.h>

#include "enemies/EnemyDamageManager.h"
#include "enemies/RegisterEnemies.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace enemytest {
namespace {

// Counts every "InitailaizeDeath" it is sent, where the soldiers' own receivers ignore a repeat.
class DeathCounter : public tw::Behaviour {
public:
    int deaths = 0;
    void InitailaizeDeath() { ++deaths; }
};

class EnemyDamageManagerTest : public tw::test::EngineFixture {
protected:
    EnemyDamageManagerTest() {
        registerEnemies(engine().registry());
        engine().registry().add<DeathCounter>("DeathCounter").message("InitailaizeDeath", &DeathCounter::InitailaizeDeath);
    }
};

// The hit that takes HP to 0 or below reports the death, once, however many hits follow.
TEST_F(EnemyDamageManagerTest, ReportsTheDeathOnceOnTheHitThatEndsTheHitPoints) {
    struct Case {
        int hp;
        int hits;
        int deathsBefore; // after hits - 1
        int deaths;
    };
    const Case cases[] = {{100, 19, 0, 0}, {100, 20, 0, 1}, {100, 40, 1, 1}, {3, 1, 0, 1}, {3, 5, 1, 1}};
    for (const Case& c : cases) {
        tw::GameObject* soldier = scene().createObject("Soldier");
        auto* hp = soldier->addComponent<EnemyDamageManager>();
        auto* counter = soldier->addComponent<DeathCounter>();
        hp->HP = c.hp;
        step();
        for (int i = 0; i < c.hits; ++i) {
            if (i == c.hits - 1) {
                EXPECT_EQ(counter->deaths, c.deathsBefore) << c.hp << " HP, " << c.hits << " hits";
            }
            hp->ApplyDamage();
        }
        EXPECT_EQ(counter->deaths, c.deaths) << c.hp << " HP, " << c.hits << " hits";
    }
}

} // namespace
} // namespace enemytest
