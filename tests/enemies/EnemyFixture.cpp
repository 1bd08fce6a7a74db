#include "EnemyFixture.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/RegisterCore.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "enemies/RegisterEnemies.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/RegisterVehicles.h"
#include "wildlife/RegisterWildlife.h"

namespace enemytest {
namespace {

// Notes the messages a mission's level controller would get from a dying soldier.
class GameControllerStandIn : public tw::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void HideHUDLayer() { journal->push_back("HideHUDLayer"); }
};

} // namespace

EnemyFixture::EnemyFixture() {
    Constants::restoreInitialValues();
    Constants::playerHealth = Constants::playerTotalHealth;
    tw::Random::global().setSeed(20240611);

    tw::TypeRegistry& r = engine().registry();
    tw::registerAudio(r);
    tw::installAudio(engine(), /*headless=*/true);
    tw::registerRender(r);
    tw::installRender(engine());
    tw::registerRenderAnimation(r);
    tw::AnimationLibrary::of(engine());
    tw::installPhysics(engine());
    registerCore(r);
    registerVehicles(r);
    registerWildlife(r);
    registerEnemies(r);
    r.add<GameControllerStandIn>("GameControllerStandIn").message("HideHUDLayer", &GameControllerStandIn::HideHUDLayer);

    tw::GameObject* ground = scene().createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<tw::BoxCollider>()->size = {4000, 1, 4000};
    scene().createObject("Player");
    scene().createObject("Broadcaster")->addComponent<EventBroadcaster>();
    scene().createObject("GameController")->addComponent<GameControllerStandIn>()->journal = &journal;

    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.subscribe({*this, &EnemyFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.subscribe({*this, &EnemyFixture::onSoldier});
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.subscribe({*this, &EnemyFixture::onHit});
}

EnemyFixture::~EnemyFixture() {
    // The hub's lists outlive scenes and tests.
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.unsubscribe({*this, &EnemyFixture::onHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.unsubscribe({*this, &EnemyFixture::onSoldier});
    EventBroadcaster::SoldierBulletCollidePlayerEventMsg.unsubscribe({*this, &EnemyFixture::onHit});
    Constants::restoreInitialValues();
}

tw::GameObject& EnemyFixture::player() {
    return *scene().find("Player");
}

NavmeshAgentScript& EnemyFixture::islandSoldier(const glm::vec3& position, bool walking) {
    tw::GameObject* o = scene().instantiate(engine().prefabs().get("IslandEnemy"), position, glm::quat(1, 0, 0, 0));
    auto* s = o->getComponent<NavmeshAgentScript>();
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
    if (auto* s = soldier.getComponent<NavmeshAgentScript>()) {
        s->isDestroyed = true;
        s->isHeadShot = headShot;
    }
    if (auto* s = soldier.getComponent<BoatEnemyAIscript>()) {
        s->isDestroyed = true;
        s->isHeadShot = headShot;
    }
    soldier.sendMessage("InitailaizeDeath");
}

int EnemyFixture::count(const std::string& entry) const {
    return int(std::count(journal.begin(), journal.end(), entry));
}

} // namespace enemytest
