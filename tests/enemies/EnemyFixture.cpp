#include "EnemyFixture.h"

#include "core/EventBroadcaster.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace enemytest {
namespace {

// Notes the messages a mission's level controller would get from a dying soldier.
class GameControllerStandIn : public tw::Behaviour {
public:
    // Points at the fixture's own journal and has to be set before the first message arrives,
    // since the handler uses it unchecked.
    std::vector<std::string>* journal = nullptr;
    void HideHUDLayer() { journal->push_back("HideHUDLayer"); }
};

} // namespace

// The fixed seed makes random choices repeat from run to run, so that hits and timings stay
// comparable.
EnemyFixture::EnemyFixture() : GameFixture({.seed = 20240611}) {
    tw::TypeRegistry& r = engine().registry();
    r.add<GameControllerStandIn>("GameControllerStandIn").message("HideHUDLayer", &GameControllerStandIn::HideHUDLayer);

    scene().createObject("GameController")->addComponent<GameControllerStandIn>()->journal = &journal;

    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.subscribe({*this, &EnemyFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.subscribe({*this, &EnemyFixture::onSoldier});
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.subscribe({*this, &EnemyFixture::onHit});
}

// Each handler is bound to this object, so one left in a list would be called on a destroyed
// fixture. The pairs given here must match those of the constructor.
EnemyFixture::~EnemyFixture() {
    // The hub's lists outlive scenes and tests.
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.unsubscribe({*this, &EnemyFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.unsubscribe({*this, &EnemyFixture::onSoldier});
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.unsubscribe({*this, &EnemyFixture::onHit});
}

NavmeshAgentScript& EnemyFixture::islandSoldier(const glm::vec3& position, bool walking) {
    tw::GameObject* o = scene().instantiate(engine().prefabs().get("IslandEnemy"), position, glm::quat(1, 0, 0, 0));
    auto* s = o->getComponent<NavmeshAgentScript>();
    // The target is set before a frame has run, so the soldier already has it on its first update.
    s->Target.reset(&player());
    s->ismoving = walking;
    return *s;
}

BoatEnemyAIscript& EnemyFixture::boatSoldier(const glm::vec3& position) {
    tw::GameObject* o = scene().instantiate(engine().prefabs().get("BoatEnemy"), position, glm::quat(1, 0, 0, 0));
    auto* s = o->getComponent<BoatEnemyAIscript>();
    s->Target.reset(&player());
    return *s;
}

void EnemyFixture::killLikeAWeapon(tw::GameObject& soldier, bool headShot) {
    // The two soldier types share no base used here, so each is looked up in turn and only the one
    // present is marked.
    if (auto* s = soldier.getComponent<NavmeshAgentScript>()) {
        s->isDestroyed = true;
        s->isHeadShot = headShot;
    }
    if (auto* s = soldier.getComponent<BoatEnemyAIscript>()) {
        s->isDestroyed = true;
        s->isHeadShot = headShot;
    }
    // The message goes last, because the flags must already say how the soldier died when its
    // death handler runs.
    soldier.sendMessage("InitailaizeDeath");
}

} // namespace enemytest
