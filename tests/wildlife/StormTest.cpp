// The storm (flash beats and their flicker, thunder only with music on), the drone's height control and
// the level's persons.
#include <gtest/gtest.h>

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

// Holds the flash object and the thunder component for the storm tests; both pointers are null
// until makeStorm runs, and a second call points them at the newer storm.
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
        // The source must not start by itself, so that a counted start of the rain comes from the
        // storm's script and its music setting.
        source->playOnAwake = false;
        source->loop = true;
        source->clip.name = "waves_ambient";
        thunder = sound->addComponent<LightningSound>();
        thunder->LightningSound1.name = "thunder";
        auto* storm = scene().createObject("Storm")->addComponent<LightningScript>();
        storm->EffectLight.reset(flash);
    }
    // Tests read the counts after the storm has run, so they depend on installAudio handing back
    // the mixer already in use rather than a new one.
    NullMixer& mixer() { return *installAudio(engine(), true).nullMixer(); }

    GameObject* flash = nullptr;
    LightningSound* thunder = nullptr;
};

TEST_F(StormTest, FlashesAtOneSecondAndEveryFifteenWithAShortFlicker) {
    // The setting has to be stored before makeStorm, because a sound that has already woken would
    // have read the old value.
    engine().prefs().setInt(Constants::GAME_MUSIC, 1);
    makeStorm();
    // Each frame of light noted with its time, and the on/off switches counted.
    std::vector<double> lit;
    int switches = 0;
    bool was = false;
    const double dt = 1.0 / 240.0; // fine steps, to see each hold of the flicker
    // 17 s takes in the beats at 1 s and 16 s with their flicker, and ends well before a third at
    // 31 s.
    for (int i = 0; i < int(17.0 / dt); ++i) {
        step(1, dt);
        const bool on = flash->activeSelf();
        if (on)
            lit.push_back(engine().time().timeSinceLevelLoad());
        // The comparison adds 1 on each change of state, so one on-off pair counts as 2 and a beat
        // of three pairs as 6.
        switches += on != was;
        was = on;
    }
    ASSERT_FALSE(lit.empty());
    EXPECT_NEAR(lit.front(), 1.0, 0.01) << "the first flash comes 1 s after the start";
    double second = 0;
    // The first beat's light is over by 1.7 s, so the first lit frame after 10 s marks the start
    // of the second beat.
    for (double t : lit)
        if (t > 10.0) {
            second = t;
            break;
        }
    EXPECT_NEAR(second, 16.0, 0.01) << "the second 15 s later";
    EXPECT_EQ(switches, 2 * 6) << "two beats, each on-off three times";
    for (double t : lit)
        EXPECT_TRUE((t >= 1.0 && t < 1.0 + 0.7) || (t >= 16.0 && t < 16.0 + 0.7)) << "lit at " << t;
    EXPECT_EQ(mixer().startedCount("thunder"), 2) << "a thunder clap with each beat";
    EXPECT_EQ(mixer().startedCount("waves_ambient"), 1) << "the rain plays with music on";
}

TEST_F(StormTest, WithoutMusicTheStormIsSilent) {
    for (const int setting : {-1, 0}) { // absent, then off
        SCOPED_TRACE(setting);
        if (setting >= 0)
            engine().prefs().setInt(Constants::GAME_MUSIC, setting);
        // The second pass adds another storm to the same scene; the mixer's counts carry over,
        // which does no harm as both passes expect 0.
        makeStorm();
        // 1.5 s goes past the first beat at 1 s, so a thunder clap would have been counted by now
        // if the setting allowed one.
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
    // One frame per value rules out smoothing, even for the drop from 79.9 to 5; 30.5 shows that
    // the height is not rounded. The exact comparison also proves that x and z stay as they were.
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
    // Each row gives the headings in degrees for persons 0 and 1; the last two rows stand for
    // scenes where nobody is turned.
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
    // The template is detached and inactive, so the active person found below shows that the
    // manager switches on what it places.
    GameObject* person = scene().createDetached("Person");
    person->setActive(false);
    auto* manager = scene().createObject("Persons")->addComponent<PersonAreaManager>();
    manager->personPoints.reset(points);
    // Persons and points are matched by index: 0 and 1 have a point, 2 has none. One template
    // serves all three entries, so each placed person must be a separate copy.
    manager->Persons = {ObjectRef(person), ObjectRef(person), ObjectRef(person)}; // one more than points
    step();
    ASSERT_EQ(manager->placed().size(), 2u) << "a person without a point is not placed";
    EXPECT_EQ(manager->placed()[1]->transform().position(), glm::vec3(-3, 0, 4));
    EXPECT_TRUE(manager->placed()[0]->activeInHierarchy());
    // Facing +z is heading 0, as this test's scene is not one of those with turned persons.
    EXPECT_TRUE(nearlyEqual(manager->placed()[0]->transform().forward(), glm::vec3(0, 0, 1))) << "unrotated here";
}

} // namespace
