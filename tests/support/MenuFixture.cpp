/*
 * Assembles an engine with the modules the menus touch and drives it on behalf of the tests. The
 * manager is built on demand through build(), and initialise() depends on it. The helpers that
 * press, close or open something also step the engine, so a test can look at the outcome as soon
 * as they return. Global game state is reset at both ends of a test, because it outlives the
 * engine.
 */
#include "support/MenuFixture.h"

#include <nlohmann/json.hpp>

#include "ads/AdsManagerWrapper.h"
#include "ads/AdsRegistration.h"
#include "ads/AppOpen.h"
#include "controls/ControlsRegistration.h"
#include "core/Constants.h"
#include "core/GameGlobals.h"
#include "core/RegisterCore.h"
#include "enemies/RegisterEnemies.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/AutomationTarget.h"
#include "platform/audio/Audio.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/anim/Animation.h"
#include "platform/render/Render.h"
#include "screens/ScreensRegistration.h"
#include "vehicles/RegisterVehicles.h"
#include "weapons/RegisterWeapons.h"
#include "wildlife/RegisterWildlife.h"

namespace tw::test {

MenuFixture::MenuFixture() : opened(std::make_shared<RecordingUrlLauncher>()) {
    resetGameGlobals();
    AppOpen::Time1ForAds = {};
    TypeRegistry& r = engine().registry();
    registerAudio(r);
    installAudio(engine(), true);
    registerRender(r);
    registerRenderAnimation(r);
    installPhysics(engine());
    registerDevice(r);
    Device::of(engine()).setLauncher(opened);
    registerAdNetwork(r);
    AdNetworkConfig c;
    // Start-up and loading take 0.2 s together, well inside the one second that initialise()
    // steps.
    c.initLatencySeconds = 0.1;
    c.loadLatencySeconds = 0.1;
    c.rewardedSeconds = 5.0f;
    c.creatives = {{"House", "", "Play", {}, false, {}, {}}, {"ForYou", "", "Play", {}, true, {}, {}}};
    MobileAds::of(engine()).network().setConfig(c);
    registerCore(r);
    // The menus lead into the mission scene, which needs every game type.
    registerVehicles(r);
    registerWildlife(r);
    registerEnemies(r);
    registerWeapons(r);
    registerControls(r);
    registerAds(r);
    registerScreens(r);
}

MenuFixture::~MenuFixture() {
    resetGameGlobals();
}

void MenuFixture::build(const std::string& json, const std::string& file) {
    SceneLoader loader(engine());
    auto built = loader.build(nlohmann::json::parse(json), file);
    loader.activate(built);
}

AdsManagerWrapper& MenuFixture::manager() {
    // Building happens just when no manager exists yet. The dereference below relies on the
    // prefab's manager setting Instance while build() activates it.
    if (!AdsManagerWrapper::Instance)
        build(R"({"objects": [{"name": "AdsManager", "prefab": "AdsManager"}]})");
    return *AdsManagerWrapper::Instance;
}

void MenuFixture::initialise(bool agree) {
    manager().initialize(agree);
    stepSeconds(1.0);
}

void MenuFixture::closeAd() {
    network().requestClose();
    step(2);
}

std::string MenuFixture::showing() {
    // A presentation that is not covering the screen also reads as "".
    const auto& p = network().presentation();
    return p && p->covering ? adFormatName(p->ad->format()) : "";
}

void MenuFixture::tap(const std::string& name) {
    GameObject* o = scene().find(name);
    // A fatal assertion leaves this helper but not the calling test, which runs on.
    ASSERT_TRUE(o) << "no active object " << name;
    std::string problem;
    auto p = targetScreenPoint(*o, problem);
    ASSERT_TRUE(p) << problem;
    // Press and release each get a frame of their own and share one point, even if the object
    // moves in between.
    engine().input().mouseButtonEvent(0, true, *p);
    step();
    engine().input().mouseButtonEvent(0, false, *p);
    step();
}

void MenuFixture::open(const std::string& sceneName) {
    // The list is read on the first open and kept for later ones.
    if (engine().scenes().buildList().empty())
        engine().scenes().loadBuildList(contentPath("scenes/build.json"));
    ASSERT_TRUE(engine().scenes().loadSceneNow(sceneName)) << engine().scenes().lastError();
    step();
}

MobileAds& MenuFixture::sdk() {
    return MobileAds::of(engine());
}

LocalAdNetwork& MenuFixture::network() {
    return sdk().network();
}

} // namespace tw::test
