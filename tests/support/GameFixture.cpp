#include "support/GameFixture.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameGlobals.h"
#include "core/EventBroadcaster.h"
#include "core/RegisterCore.h"
#include "enemies/RegisterEnemies.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "vehicles/RegisterVehicles.h"
#include "weapons/RegisterWeapons.h"
#include "wildlife/RegisterWildlife.h"

namespace tw::test {

GameFixture::GameFixture(const Setup& setup) {
    resetGameGlobals();
    Constants::playerHealth = Constants::playerTotalHealth;
    Random::global().setSeed(setup.seed);

    TypeRegistry& r = engine().registry();
    registerAudio(r);
    installAudio(engine(), /*headless=*/true);
    registerRender(r);
    installRender(engine());
    registerRenderAnimation(r);
    AnimationLibrary::of(engine());
    installPhysics(engine());
    registerCore(r);
    registerVehicles(r);
    registerWildlife(r);
    registerEnemies(r);
    if (setup.weapons)
        registerWeapons(r);

    // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0. It reaches 2000
    // units from the origin along x and z.
    GameObject* ground = scene().createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {4000, 1, 4000};
    scene().createObject("Player")->transform().setPosition(setup.playerPosition);
    scene().createObject("Broadcaster")->addComponent<EventBroadcaster>();
}

// Runs before the base class part is destroyed, so the engine still exists while the globals are
// reset.
GameFixture::~GameFixture() {
    resetGameGlobals();
}

GameObject& GameFixture::player() {
    return *scene().find("Player");
}

int GameFixture::count(const std::string& entry) const {
    return int(std::count(journal.begin(), journal.end(), entry));
}

// An entry noted three times has three times listed under its name, in the order they were noted.
void GameFixture::note(const std::string& entry) {
    journal.push_back(entry);
    times[entry].push_back(engine_->time().time());
}

} // namespace tw::test
