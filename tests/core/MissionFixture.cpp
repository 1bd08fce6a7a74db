/*
 * Builds a headless engine that can play a mission from a fixture scene, and gives tests short
 * ways to drive it. The constructor resets the globals, then registers audio, render and core
 * types, since a scene file can name a type only once it is registered. A test then calls
 * loadMission, which runs the frozen first frame, and startMission, which sets time going; kills
 * and other events travel as messages to named scene objects. The destructor takes the engine down
 * and checks that no event handler is left subscribed.
 */
#include "MissionFixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Constants.h"
#include "core/GameGlobals.h"
#include "core/EventBroadcaster.h"
#include "core/HudText.h"
#include "core/RegisterCore.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullMixer.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"

namespace coretest {

namespace {

// Makes a square wave: the sign flips after each 40 samples, so one period is 80 samples, and the
// length is the seconds times the clip sample rate, rounded down.
std::vector<int16_t> pcm(float seconds) {
    std::vector<int16_t> s(std::size_t(seconds * float(tw::kClipSampleRate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (i / 40) % 2 ? 800 : -800;
    return s;
}

int subscriptions() {
    return EventBroadcaster::ObjectDestroyedEventMsg.count() + EventBroadcaster::DroneHealthEventMsg.count() +
           EventBroadcaster::HeliBulletEventMsg.count() + EventBroadcaster::MineHitCollisionEventMsg.count() +
           EventBroadcaster::EnemySoldierDestroyedEventMsg.count() + EventBroadcaster::HeliDestrotyedEventMsg.count() +
           EventBroadcaster::SoldierBulletCollidePlayerEventMsg.count() +
           EventBroadcaster::HeliBulletCollidePlayerEventMsg.count() +
           EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.count();
}

} // namespace

MissionFixture::MissionFixture() {
    resetGameGlobals();
    tw::registerAudio(engine().registry());
    audio_ = &tw::installAudio(engine(), /*headless=*/true, /*loadSounds=*/false);
    audio_->addClip("waves_ambient", pcm(2.0f), 1, true);
    for (const char* clip : {"blast", "level_complete", "level_fail", "bubbles", "missile_launch", "sniper_shot"})
        audio_->addClip(clip, pcm(0.4f));
    audio_->addClip("machine_gun_shot", pcm(0.5f));
    tw::registerRender(engine().registry());
    tw::installRender(engine());
    registerCore(engine().registry());

    const std::string menu = "menu.json";
    // The five menu and level names after "Operations" share its file, so a test tells where a
    // mission left for by the active scene's name.
    engine().scenes().setBuildList({{"mission.json", {"GamePlayPoliceBoat"}},
                                    {"operation.json", {"TestOperation"}},
                                    {menu, {"Operations"}},
                                    {menu, {"LevelSelectionNew"}},
                                    {menu, {"MainMenuScene"}},
                                    {menu, {"SelectLevel"}},
                                    {menu, {"Level1"}},
                                    {menu, {"Level2"}}},
                                   tw::test::testData("fixtures/core/scenes"));
}

MissionFixture::~MissionFixture() {
    // The engine has to go first: the count below is meant to be taken after the scene's
    // components have been destroyed. A handler left in these static lists would reach into the
    // next test.
    engine_.reset();
    // Every handler of the scene went with its component: nothing of this mission stays in the lists.
    EXPECT_EQ(subscriptions(), 0);
    resetGameGlobals();
}

void MissionFixture::loadMission(int level) {
    // Set before the load, because the start sequence picks its objective by this number.
    Constants::LevelCount = level;
    ASSERT_TRUE(engine().scenes().loadSceneNow("GamePlayPoliceBoat")) << engine().scenes().lastError();
    step(1);
}

void MissionFixture::startMission() {
    engine().time().setTimeScale(1.0f);
    Constants::isGameSlow = false;
    Constants::startbuttonpressed = true;
    send("GameController", "ShowHUDLayer");
}

void MissionFixture::kill(int count, bool headShot) {
    for (int i = 0; i < count; ++i) {
        // A head-shot kill reports the head shot first, then the kill.
        if (headShot)
            send("Broadcaster", "EnemySoldierDestroyedByHeadShot");
        send("Broadcaster", "EnemySoldierDestroyed");
    }
}

void MissionFixture::heliDown(int count) {
    for (int i = 0; i < count; ++i)
        send("Broadcaster", "EnemyHeliDestroyed");
}

void MissionFixture::send(const std::string& name, const std::string& message) {
    tw::GameObject* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    o->sendMessageRequireReceiver(message);
}

GameController& MissionFixture::controller() {
    auto* c = object("GameController").getComponent<GameController>();
    EXPECT_NE(c, nullptr);
    return *c;
}

tw::GameObject& MissionFixture::object(const std::string& path) {
    // For "HUD/FireButton" the slash is at 3, so "HUD" is looked up as the root and "FireButton"
    // below it. A path without a slash is the root's name alone.
    size_t slash = path.find('/');
    tw::GameObject* root = scene().findAny(path.substr(0, slash));
    tw::GameObject* found = root;
    if (root && slash != std::string::npos) {
        tw::Transform* t = root->transform().find(path.substr(slash + 1));
        found = t ? &t->gameObject() : nullptr;
    }
    if (!found)
        ADD_FAILURE() << "no object " << path;
    // The placeholder gives the caller a valid reference, so the test goes on to its other checks
    // after the recorded failure.
    return found ? *found : *scene().createObject("missing " + path);
}

std::string MissionFixture::text(const std::string& path) {
    return HudText::read(&object(path));
}

tw::NullMixer& MissionFixture::mixer() {
    return *audio_->nullMixer();
}

} // namespace coretest
