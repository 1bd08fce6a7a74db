// The storm (flash beats and their flicker, thunder only with music on), the drone's height control and
// the level's persons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/MathUtil.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Engine.h"
#include "support/GameFixture.h"
#include "wildlife/BirdController.h"
#include "wildlife/LightningScript.h"
#include "wildlife/LightningSound.h"
#include "wildlife/PersonAreaManager.h"

using namespace tw;
using namespace tw::test;

namespace {

class StormTest : public GameFixture {
protected:
    StormTest() : GameFixture(Setup{}) {}

    /// The storm: the flash light "Flash" (off), the sound object "Lightning" with its rain loop, and the
    /// flashes. The stored music setting is read when the sound wakes.
    void makeStorm() {
        flash = scene().createObject("Flash");
        flash->setActive(false);
        GameObject* sound = scene().createObject("Lightning");
        auto* source = sound->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip.name = "waves_ambient";
        thunder = sound->addComponent<LightningSound>();
        thunder->LightningSound1.name = "thunder";
        auto* storm = scene().createObject("Storm")->addComponent<LightningScript>();
        storm->EffectLight.reset(flash);
    }
    NullMixer& mixer() { return *installAudio(engine(), true).nullMixer(); }

    GameObject* flash = nullptr;
    LightningSound* thunder = nullptr;
};

TEST_F(StormTest, FlashesAtOneSecondAndEveryFifteenWithAShortFlicker) {
    engine().prefs().setInt(Constants::GAME_MUSIC, 1);
    makeStorm();
    // The times the light switched, in fine steps to see each hold of the flicker.
    std::vector<double> switches;
    bool was = false;
    const double dt = 1.0 / 240.0;
    for (int i = 0; i < int(17.0 / dt); ++i) {
        step(1, dt);
        const bool on = flash->activeSelf();
        if (on != was)
            switches.push_back(engine().time().timeSinceLevelLoad());
        was = on;
    }
    ASSERT_EQ(switches.size(), 2u * 6) << "two beats, each on-off three times";
    EXPECT_NEAR(switches[0], 1.0, dt + 1e-6) << "the first flash comes 1 s after the start";
    EXPECT_NEAR(switches[6], 16.0, dt + 1e-6) << "the second 15 s later";
    // Each hold lasts between 0.05 s and its step's bound: on 0.1, off 0.15, on 0.2, off 0.15, on 0.1.
    const double bounds[] = {0.1, 0.15, 0.2, 0.15, 0.1};
    for (int beat = 0; beat < 2; ++beat)
        for (int hold = 0; hold < 5; ++hold) {
            SCOPED_TRACE("beat " + std::to_string(beat) + ", hold " + std::to_string(hold));
            const double held = switches[size_t(beat * 6 + hold + 1)] - switches[size_t(beat * 6 + hold)];
            EXPECT_GE(held, 0.05 - 1e-6);
            EXPECT_LE(held, bounds[hold] + dt + 1e-6);
        }
    EXPECT_EQ(mixer().startedCount("thunder"), 2) << "a thunder clap with each beat";
    EXPECT_EQ(mixer().startedCount("waves_ambient"), 1) << "the rain plays with music on";
}

TEST_F(StormTest, WithoutMusicTheStormIsSilent) {
    for (const int setting : {-1, 0}) { // absent, then off
        SCOPED_TRACE(setting);
        if (setting >= 0)
            engine().prefs().setInt(Constants::GAME_MUSIC, setting);
        makeStorm();
        stepSeconds(1.5);
        EXPECT_FALSE(thunder->music());
        EXPECT_EQ(mixer().startedCount("thunder"), 0);
        EXPECT_EQ(mixer().startedCount("waves_ambient"), 0);
    }
}

TEST_F(StormTest, TheDroneHeightFollowsItsSliderFrameByFrame) {
    auto* slider = scene().createObject("HeightSlider")->addComponent<UISlider>();
    slider->minValue = 5;
    slider->maxValue = 80;
    GameObject* drone = scene().createObject("Drone");
    drone->transform().setPosition({12, 40, -7});
    drone->addComponent<BirdController>()->slider.reset(slider);
    for (float v : {30.0f, 30.5f, 79.9f, 5.0f}) {
        slider->setValue(v);
        step();
        EXPECT_EQ(drone->transform().position(), glm::vec3(12, v, -7));
    }
}

TEST_F(StormTest, PersonsStandAtTheirPointsTurnedOnlyInTheirLevels) {
    struct Case {
        const char* scene;
        float first, second;
    };
    const Case cases[] = {{"Level5", -80, -115}, {"Level8", 95, 95}, {"Level9", 200, 250}, {"Level10", 200, 250},
                          {"Level2", 0, 0},       {"SkyWatch", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(PersonAreaManager::heading(c.scene, 0), c.first);
        EXPECT_EQ(PersonAreaManager::heading(c.scene, 1), c.second);
        EXPECT_EQ(PersonAreaManager::heading(c.scene, 2), 0.0f) << "only the first two are turned";
    }

    GameObject* points = scene().createObject("PersonPoints");
    for (glm::vec3 p : {glm::vec3(1, 0, 2), glm::vec3(-3, 0, 4)})
        scene().createObject("Point", &points->transform())->transform().setPosition(p);
    GameObject* person = scene().createDetached("Person");
    person->setActive(false);
    auto* manager = scene().createObject("Persons")->addComponent<PersonAreaManager>();
    manager->personPoints.reset(points);
    manager->Persons = {ObjectRef(person), ObjectRef(person), ObjectRef(person)}; // one more than points
    step();
    ASSERT_EQ(manager->placed().size(), 2u) << "a person without a point is not placed";
    EXPECT_EQ(manager->placed()[1]->transform().position(), glm::vec3(-3, 0, 4));
    EXPECT_TRUE(manager->placed()[0]->activeInHierarchy());
    EXPECT_TRUE(nearlyEqual(manager->placed()[0]->transform().forward(), glm::vec3(0, 0, 1))) << "unrotated here";
}

} // namespace
