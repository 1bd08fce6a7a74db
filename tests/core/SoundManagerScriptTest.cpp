// The mission's shared sound effects, played by message name on "SoundManager".
#include "core/SoundManagerScript.h"

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

using SoundManagerScriptTest = MissionFixture;

// Sends each message once and counts the starts of its clip, then checks that an effect without a
// clip starts nothing.
TEST_F(SoundManagerScriptTest, EachMessagePlaysItsClipOnce) {
    struct Row {
        const char* message;
        const char* clip;
    };
    const Row rows[] = {
        {"Play_Blast_Sound", "blast"},
        {"Missile_Launch", "missile_launch"},
        {"Machine_Gun_Firing", "machine_gun_shot"},
        {"Sniper_Gun_Firing", "sniper_shot"},
        {"Play_LevelCompleteSound", "level_complete"},
        {"Play_LevelFailSound", "level_fail"},
        {"Water_Bubbles", "bubbles"},
    };
    loadMission(1);
    for (const Row& r : rows) {
        send("SoundManager", r.message);
        // The count runs over the whole test, but no clip occurs in two rows, so 1 means that this
        // message alone started it.
        EXPECT_EQ(mixer().startedCount(r.clip), 1) << r.message;
    }
    // The number of starts so far is kept so that the two sends below can be shown to add none.
    const size_t started = mixer().record().size();
    // The capture has to exist before the first send, since the warning is expected only once.
    tw::LogCapture log;
    send("SoundManager", "AK47_Gun_Sound"); // its clip is not assigned in the scene
    send("SoundManager", "AK47_Gun_Sound");
    EXPECT_EQ(mixer().record().size(), started);
    EXPECT_EQ(log.count("AK47FireSound is not set"), 1) << "said once, not on every shot";
}

TEST_F(SoundManagerScriptTest, OneShotsOverlapOnTopOfTheBackground) {
    loadMission(1);
    startMission();
    ASSERT_EQ(mixer().startedCount("waves_ambient"), 1) << "the source's own clip starts with the manager";
    auto* source = scene().find("SoundManager")->getComponent<tw::AudioSource>();
    // The voice identifies this one playback, so a restart of the background would show up as a
    // different voice.
    const tw::VoiceId background = source->voice();

    send("SoundManager", "Machine_Gun_Firing");
    stepSeconds(0.1);
    send("SoundManager", "Machine_Gun_Firing"); // within the 0.5 s of the first shot
    step(1);
    // Only 0.1 s and one frame have passed since the first shot, and the clip lasts 0.5 s, so both
    // shots must still be sounding.
    EXPECT_EQ(mixer().playingCount("machine_gun_shot"), 2);
    EXPECT_EQ(source->voice(), background) << "the background is neither stopped nor restarted";
    EXPECT_TRUE(mixer().isPlaying(background));
    EXPECT_EQ(mixer().startedCount("waves_ambient"), 1);
}

TEST_F(SoundManagerScriptTest, EffectsAskedForWhileHaltedAreSilent) {
    loadMission(1);
    startMission();
    send("GameController", "GamePaused"); // master volume 0
    send("SoundManager", "Play_Blast_Sound");
    step(1);
    // The effect does start while the game is paused; it is the volume that makes it silent.
    ASSERT_EQ(mixer().playingCount("blast"), 1);
    // The newest entry of the record belongs to the blast just sent, as nothing else was asked for
    // since.
    const tw::VoiceId blast = mixer().record().back().voice;
    EXPECT_EQ(mixer().effectiveVolume(blast), 0.0f);

    send("GameController", "GameResume");
    step(1);
    // A new blast is sent after the resume, so the last entry of the record is a sound started at
    // the restored volume.
    send("SoundManager", "Play_Blast_Sound");
    step(1);
    EXPECT_GT(mixer().effectiveVolume(mixer().record().back().voice), 0.0f);
}

} // namespace
} // namespace coretest
