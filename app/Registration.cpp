#include "app/Registration.h"

#include "ads/AdsRegistration.h"
#include "app/CommandLineMission.h"
#include "app/MissionAutoplay.h"
#include "app/OperationAutoplay.h"
#include "app/autoplay/DeepPatrolAutoplay.h"
#include "app/autoplay/DroneRunAutoplay.h"
#include "app/autoplay/HarbourStrikeAutoplay.h"
#include "app/autoplay/SkyWatchAutoplay.h"
#include "app/autoplay/StrikePostAutoplay.h"
#include "controls/ControlsRegistration.h"
#include "core/GameGlobals.h"
#include "core/RegisterCore.h"
#include "enemies/RegisterEnemies.h"
#include "platform/ads/MobileAds.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"
#include "screens/ScreensRegistration.h"
#include "vehicles/RegisterVehicles.h"
#include "weapons/RegisterWeapons.h"
#include "wildlife/RegisterWildlife.h"

namespace tw {

void registerGame(Engine& engine, GameHooks& hooks, bool headless) {
    // Engine modules first: game types refer to theirs. The engine registers Camera and carries the
    // tween service itself.
    TypeRegistry& registry = engine.registry();
    registerAudio(registry);
    installAudio(engine, headless);
    registerRender(registry);
    registerRenderAnimation(registry);
    installRender(engine);
    registerPhysics(registry);
    installPhysics(engine);
    registerDevice(registry);
    Device& device = Device::of(engine);
    if (headless) // a headless run records the addresses it is asked to open, even with a display
        device.setLauncher(std::make_shared<RecordingUrlLauncher>());
    registerAdNetwork(registry);
    MobileAds::of(engine);

    // Game folders, in the order of their dependencies, from the game's globals as a fresh run has them.
    resetGameGlobals();
    registerCore(registry);
    registerVehicles(registry);
    registerWildlife(registry);
    registerEnemies(registry);
    registerWeapons(registry);
    registerControls(registry);
    registerAds(registry);
    registerScreens(registry);

    // --mission N does what the menus do before the mission scene opens.
    hooks.selectMission = selectCommandLineMission;
    // --autoplay: the loaded operation's own autoplay, the missions' one everywhere else.
    hooks.makeAutoplay = [](Engine& e) -> std::unique_ptr<Autoplay> {
        if (auto operation = makeOperationAutoplay(e.scenes().activeSceneName(), e))
            return operation;
        return std::make_unique<MissionAutoplay>(e);
    };

    // Operations' autoplays, one line each.
    registerDeepPatrolAutoplay();
    registerSkyWatchAutoplay();
    registerDroneRunAutoplay();
    registerHarbourStrikeAutoplay();
    registerStrikePostAutoplay();
}

} // namespace tw
