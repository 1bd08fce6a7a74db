/*
 * Follows the player's settings from the preferences store into a plain struct, back out to a
 * file, and on to the engine. Reading replaces missing or unusable entries with defaults, writing
 * leaves unrelated keys alone, and applying passes the values to the screen and the audio service.
 * A frame rate of -1 means that none is stored, which apply() treats differently from a stored 0.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullMixer.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class GameSettingsTest : public EngineFixture {};

TEST_F(GameSettingsTest, NothingStoredReadsAsTodaysBehaviour) {
    const GameSettings s = GameSettings::read(engine().prefs());
    EXPECT_EQ(s.masterVolume, 1.0f);
    EXPECT_EQ(s.musicVolume, 1.0f);
    EXPECT_EQ(s.effectsVolume, 1.0f);
    EXPECT_FALSE(s.music); // the storm's music is silent unless "game_music" is 1
    EXPECT_EQ(s.lookSensitivity, 1.0f);
    EXPECT_FALSE(s.invertY || s.steadyAim || s.fullscreen || s.leftHandedHud || s.colourBlindCrosshair);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.frameRate, -1);
}

TEST_F(GameSettingsTest, StoredSettingsSurviveTheFileAndAreReadBackAlike) {
    const std::string path = tempDir() + "/prefs.json";
    GameSettings s;
    s.masterVolume = 0.7f;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.0f;
    s.music = true;
    s.lookSensitivity = 1.75f;
    s.invertY = true;
    s.steadyAim = true;
    s.frameRate = 30;
    s.vsync = false;
    s.fullscreen = true;
    s.leftHandedHud = true;
    s.colourBlindCrosshair = true;
    {
        // The scope ends this Prefs before the file is opened again, so the second object can only
        // get its values from what flush() wrote.
        Prefs prefs(path);
        prefs.setInt("levels_unlocked", 4);
        s.write(prefs);
        ASSERT_TRUE(prefs.flush());
    }
    Prefs again(path);
    const GameSettings r = GameSettings::read(again);
    // Exact comparison: 0.7f and 0.3f have no exact binary form, yet must come back from the file
    // as the same floats.
    EXPECT_EQ(r.masterVolume, 0.7f);
    EXPECT_EQ(r.musicVolume, 0.3f);
    EXPECT_EQ(r.effectsVolume, 0.0f);
    EXPECT_TRUE(r.music && r.invertY && r.steadyAim && r.fullscreen && r.leftHandedHud && r.colourBlindCrosshair);
    EXPECT_EQ(r.lookSensitivity, 1.75f);
    EXPECT_EQ(r.frameRate, 30);
    EXPECT_FALSE(r.vsync);
    EXPECT_EQ(again.getInt("game_music"), 1);
    EXPECT_EQ(again.getInt("levels_unlocked"), 4); // the progress beside them is untouched
}

// A settings file edited by hand: a value of the wrong kind or out of range reads as the default.
TEST_F(GameSettingsTest, AValueOfTheWrongKindOrOutOfRangeReadsAsTheDefault) {
    Prefs& p = engine().prefs();
    p.setString("master_volume", "loud");
    p.setFloat("music_volume", 1.5f);
    p.setInt("effects_volume", 0); // a whole number is a number
    // The switches accept only 0 or 1: this 2, and the 7 stored for invert_y below, read as the
    // default false rather than as true.
    p.setInt("game_music", 2);
    // Zero is out of range and reads as the default 1, not as the nearest permitted value.
    p.setFloat("look_sensitivity", 0.0f);
    p.setInt("invert_y", 7);
    p.setInt("frame_rate", 45);
    p.setString("vsync", "no");
    const GameSettings s = GameSettings::read(p);
    EXPECT_EQ(s.masterVolume, 1.0f);
    EXPECT_EQ(s.musicVolume, 1.0f);
    EXPECT_EQ(s.effectsVolume, 0.0f);
    EXPECT_FALSE(s.music);
    EXPECT_EQ(s.lookSensitivity, 1.0f);
    EXPECT_FALSE(s.invertY);
    EXPECT_EQ(s.frameRate, -1);
    EXPECT_TRUE(s.vsync);
}

TEST_F(GameSettingsTest, ApplyHandsTheVolumesToTheAudioAndTheDisplayToTheScreen) {
    // The audio types are registered and the service installed before apply(), so that it has a
    // service to receive the volume.
    registerAudio(engine().registry());
    AudioService& audio = installAudio(engine(), /*headless=*/true, /*loadSounds=*/false);
    engine().screen().targetFrameRate = 60; // asked for at start-up
    GameSettings s;
    s.masterVolume = 0.4f;
    s.vsync = false;
    s.fullscreen = true;
    s.apply(engine());
    EXPECT_EQ(engine().screen().targetFrameRate, 60); // none stored: the start-up rate stays
    EXPECT_FALSE(engine().screen().vsync);
    EXPECT_TRUE(engine().screen().fullscreen);
    // The mixer's volume is checked only after a frame has run, whereas the screen fields above
    // are already set when apply() returns.
    step();
    EXPECT_FLOAT_EQ(audio.nullMixer()->masterVolume(), 0.4f);
    // Unlike -1, 0 counts as a chosen rate and replaces the 60 asked for at start-up.
    s.frameRate = 0;
    s.apply(engine());
    EXPECT_EQ(engine().screen().targetFrameRate, 0);
}

} // namespace
} // namespace tw::test
