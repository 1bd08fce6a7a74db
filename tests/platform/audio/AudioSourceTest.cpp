/*
 * Drives AudioSource components through a real engine but with a mixer that makes no sound and
 * instead keeps a record of each voice. A test builds a source, steps the engine's clock, then
 * asks the mixer which voices play, how long each was heard and how loud it is after all volumes
 * are multiplied. The fixture installs the audio service with two made-up clips, shot at 0.5 s and
 * music at 1 s, and the timing checks rest on those lengths. The last test uses its own engine and
 * the game's content folder to compare clip lengths.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace tw {
namespace {

/// `seconds` of a quiet square wave, enough to tell clips apart by length.
std::vector<int16_t> pcm(float seconds) {
    std::vector<int16_t> s(std::size_t(seconds * float(kClipSampleRate)));
    // Flips sign every 50 samples, so a full wave takes 100, at an amplitude of 1000 where 16 bits
    // allow 32767.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (i / 50) % 2 ? 1000 : -1000;
    return s;
}

class AudioSourceTest : public test::EngineFixture {
protected:
    // The component types are registered first, then the service is installed without the game's
    // sounds, so the two clips added here are the known ones in each test.
    AudioSourceTest() {
        registerAudio(engine().registry());
        audio = &installAudio(engine(), /*headless=*/true, /*loadSounds=*/false);
        audio->addClip("shot", pcm(0.5f));
        audio->addClip("music", pcm(1.0f));
    }

    // Valid because the service was installed headless; the pointer is dereferenced without a
    // check.
    NullMixer& mixer() { return *audio->nullMixer(); }

    /// A source built the way the scene loader builds one: fields set before it wakes.
    AudioSource& source(const std::string& clip = "", bool loop = false, bool playOnAwake = true, float volume = 1) {
        // Created detached so that adding the component does not wake it. Activation comes after
        // the fields are set, and that is when a source with playOnAwake starts its clip.
        GameObject* o = scene().createDetached("Speaker");
        auto* s = o->addComponent<AudioSource>();
        s->clip.name = clip;
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        s->volume = volume;
        scene().activate(*o);
        return *s;
    }

    // Points at the service that installAudio returned for the fixture's engine; the fixture does
    // not delete it.
    AudioService* audio = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEachRunsItsFullLength) {
    AudioSource& s = source();
    s.playOneShot("shot");
    stepSeconds(0.1);
    s.playOneShot("shot");
    EXPECT_EQ(mixer().playingCount("shot"), 2) << "the second shot must not cut off the first";
    EXPECT_EQ(s.oneShotsPlaying(), 2);

    // Lists voices in the order they were started, and keeps those that have ended, so the indexes
    // stay usable after a clip runs out.
    const auto& rec = mixer().record();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_NEAR(rec[1].startTime - rec[0].startTime, 0.1, 1e-6);

    stepSeconds(0.45); // 0.55 s after the first, 0.45 s after the second
    EXPECT_FALSE(mixer().isPlaying(rec[0].voice));
    EXPECT_TRUE(mixer().isPlaying(rec[1].voice));
    // Although 0.55 s have passed, the time heard stops at the clip's 0.5 s.
    EXPECT_NEAR(mixer().heardSeconds(rec[0].voice), 0.5, 1e-6);
    // Now 0.65 s after the first shot and 0.55 s after the second, so both are past their end.
    stepSeconds(0.1);
    EXPECT_EQ(mixer().playingCount("shot"), 0);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopOfTheOwnClipWithoutRestartingIt) {
    AudioSource& s = source("music", /*loop=*/true);
    ASSERT_TRUE(s.isPlaying()) << "play on awake";
    // Remembered so the test can tell the same voice still sounding from a new one playing the
    // same clip.
    VoiceId own = s.voice();
    stepSeconds(0.2);
    s.playOneShot("shot", 0.5f);
    step();
    EXPECT_EQ(s.voice(), own);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(mixer().playingCount("shot"), 1);
    // One entry for the music and one for the shot; a restart of the music would have added a
    // third.
    EXPECT_EQ(mixer().record().size(), 2u) << "the own clip was not started again";
    EXPECT_FLOAT_EQ(mixer().find(mixer().record().back().voice)->volume, 0.5f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndAPlainClipEnds) {
    AudioSource& looped = source("shot", /*loop=*/true);
    AudioSource& once = source("shot", /*loop=*/false);
    stepSeconds(0.4);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_TRUE(once.isPlaying());
    stepSeconds(2.6);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    // 0.4 + 2.6 = 3.0 s, six rounds of a 0.5 s clip: for a looping voice the time heard keeps
    // adding up across rounds.
    EXPECT_NEAR(mixer().heardSeconds(looped.voice()), 3.0, 1e-6);
}

TEST_F(AudioSourceTest, StopEndsTheOwnClipAndTheOneShots) {
    AudioSource& s = source("music", true);
    s.playOneShot("shot");
    stepSeconds(0.25);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(mixer().playing().empty());
    // Both voices began before the 0.25 s step, so the loop expects the same time for the looping
    // clip and the one-shot.
    for (const auto& r : mixer().record()) {
        EXPECT_TRUE(r.stopped) << r.clip;
        EXPECT_NEAR(mixer().heardSeconds(r.voice), 0.25, 1e-6) << r.clip;
    }
    stepSeconds(0.5);
    EXPECT_NEAR(mixer().heardSeconds(mixer().record()[0].voice), 0.25, 1e-6) << "a stopped voice stays stopped";
}

TEST_F(AudioSourceTest, PauseHoldsTheOwnClip) {
    AudioSource& s = source("shot");
    stepSeconds(0.2);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    stepSeconds(1.0);
    // The paused voice keeps its id and its position: a second has gone by, yet the time heard is
    // still 0.2 s.
    EXPECT_NEAR(mixer().heardSeconds(s.voice()), 0.2, 1e-6);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    stepSeconds(0.25);
    EXPECT_TRUE(s.isPlaying()) << "0.45 s of a 0.5 s clip heard";
    // Brings the total heard to 0.2 + 0.25 + 0.1 = 0.55 s, past the clip's end.
    stepSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeZeroSilencesEveryVoiceAndOneRestoresThem) {
    AudioSource& music = source("music", true, true, 0.8f);
    AudioSource& fx = source();
    fx.playOneShot("shot");
    step();

    // The new master volume is checked after a step, once the service has passed it on to the
    // voices already playing.
    engine().setMasterVolume(0.0f);
    step();
    fx.playOneShot("shot"); // asked for while the game is halted
    // The looping music, the first shot and the shot started under zero volume: silence does not
    // stop a voice or keep a new one from starting.
    ASSERT_EQ(mixer().playing().size(), 3u);
    for (const auto* r : mixer().playing())
        EXPECT_EQ(mixer().effectiveVolume(r->voice), 0.0f) << r->clip << " voice " << r->voice;

    engine().setMasterVolume(1.0f);
    step();
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(music.voice()), 0.8f);
    for (const auto* r : mixer().playing()) {
        if (r->clip == "shot") {
            EXPECT_FLOAT_EQ(mixer().effectiveVolume(r->voice), 1.0f);
        }
    }

    // The source's own volume and mute reach a playing voice within the frame.
    music.volume = 0.3f;
    step();
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(music.voice()), 0.3f);
    music.mute = true;
    step();
    EXPECT_EQ(mixer().effectiveVolume(music.voice()), 0.0f);
}

// The player's volumes: master over everything (and under a halt), loops and other sounds apart, reaching
// voices already playing and voices started later.
TEST_F(AudioSourceTest, PlayerVolumesScaleLoopsAndOtherSoundsApartOnTopOfTheHalt) {
    AudioSource& music = source("music", true, true, 0.8f);
    AudioSource& fx = source();
    fx.playOneShot("shot");
    step();
    // The arguments are master, loops and other sounds. The looping music comes to 0.8 * 0.5 * 0.5
    // = 0.2 and a shot to 0.5 * 0.2 = 0.1.
    audio->setPlayerVolumes(0.5f, 0.5f, 0.2f);
    step();
    fx.playOneShot("shot");
    // Started on the service directly, with no source behind it, to show that the player's volumes
    // reach such voices too.
    VoiceId loose = audio->play("shot");
    step();
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(music.voice()), 0.8f * 0.5f * 0.5f);
    int shots = 0;
    for (const auto* r : mixer().playing())
        if (r->clip == "shot") {
            EXPECT_FLOAT_EQ(mixer().effectiveVolume(r->voice), 0.5f * 0.2f) << "voice " << r->voice;
            ++shots;
        }
    // One shot from before the volumes were set, one from after, and the one without a source. The
    // count also keeps the loop above from passing with nothing to check.
    EXPECT_EQ(shots, 3);
    EXPECT_TRUE(audio->isPlaying(loose));
    engine().setMasterVolume(0.0f);
    step();
    EXPECT_EQ(mixer().effectiveVolume(music.voice()), 0.0f);
    engine().setMasterVolume(1.0f);
    // Master 2 becomes 1 and loops -1 becomes 0, so the music stays silent even though the
    // engine's master volume is back at 1.
    audio->setPlayerVolumes(2.0f, -1.0f, 1.0f); // clamped to 0..1
    step();
    EXPECT_EQ(mixer().effectiveVolume(music.voice()), 0.0f);
}

TEST_F(AudioSourceTest, VoiceStartedInTheFrameMasterWentToZeroIsSilentAtOnce) {
    AudioSource& fx = source();
    step();
    engine().setMasterVolume(0.0f); // as a pause button does inside update
    fx.playOneShot("shot");         // same frame, before the service's next hook
    // There is no step before this check, so the voice must take the zero volume as it starts.
    ASSERT_EQ(mixer().playing().size(), 1u);
    EXPECT_EQ(mixer().effectiveVolume(mixer().playing()[0]->voice), 0.0f);
}

TEST_F(AudioSourceTest, SilentWhileAnotherActivityCoversTheApp) {
    AudioSource& music = source("music", true);
    // Suspending silences the voice without ending it: the same voice is back at full volume once
    // the engine is resumed.
    engine().setSuspended(true);
    step();
    EXPECT_EQ(mixer().effectiveVolume(music.voice()), 0.0f);
    engine().setSuspended(false);
    step();
    EXPECT_FLOAT_EQ(mixer().effectiveVolume(music.voice()), 1.0f);
}

TEST_F(AudioSourceTest, MissingOrUnassignedClipPlaysNothing) {
    // Created before the source, because that source plays on awake and so already asks for the
    // missing clip while it is being built.
    LogCapture log;
    AudioSource& s = source("nope");
    s.play();
    s.playOneShot("nope");
    s.playOneShot("");
    step();
    EXPECT_TRUE(mixer().record().empty());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.count("no clip named \"nope\""), 1) << "one line, however often it is asked for";

    AudioSource& unassigned = source("");
    unassigned.play();
    EXPECT_TRUE(mixer().record().empty());
}

TEST_F(AudioSourceTest, DisablingDestroyingAndUnloadingStopTheSound) {
    AudioSource& a = source("music", true);
    a.setEnabled(false);
    EXPECT_TRUE(mixer().playing().empty());
    a.setEnabled(true); // plays on awake again, as it does whenever it is enabled
    EXPECT_TRUE(a.isPlaying());

    AudioSource& b = source("music", true);
    b.playOneShot("shot");
    scene().destroy(&b.gameObject());
    // The destroyed object's sounds are checked after a step, whereas disabling above silences the
    // source at once.
    step();
    EXPECT_EQ(mixer().playingCount("shot"), 0);
    EXPECT_EQ(mixer().playingCount("music"), 1) << "only the other source still sounds";

    audio->play("shot"); // a voice of no source
    // Unloading a scene also ends voices that belong to no source, as well as the music still
    // looping from the first one.
    audio->sceneUnloading();
    EXPECT_TRUE(mixer().playing().empty());
}

TEST_F(AudioSourceTest, ClipNamesAreKnownToTheAssetCheck) {
    EXPECT_TRUE(engine().assets().check("clip", "shot"));
    EXPECT_FALSE(engine().assets().check("clip", "nope"));
    EXPECT_EQ(&installAudio(engine(), true), audio) << "installing twice keeps the first service";
}

TEST(AudioInstall, HeadlessKeepsEveryContentSoundAtItsSynthesisedLength) {
    Engine engine;
    engine.setContentDir(test::contentPath(""));
    AudioService& audio = installAudio(engine, true);
    // A second library that does synthesise the samples, as a yardstick for the lengths the
    // headless service reports.
    SoundLibrary heard;
    heard.loadFolder(test::contentPath("sounds"));
    int recipes = 0;
    for (const auto& e : std::filesystem::directory_iterator(test::contentPath("sounds")))
        if (e.path().extension() == ".json") {
            ++recipes;
            const std::string name = e.path().stem().string();
            auto clip = audio.findClip(name);
            ASSERT_TRUE(clip) << e.path();
            ASSERT_TRUE(heard.find(name)) << e.path();
            EXPECT_GT(clip->length(), 0.0f) << e.path();
            // The headless clip keeps its frame count without its samples, so anything that waits
            // for a sound to end takes as long as it would with sound.
            EXPECT_EQ(clip->frames(), heard.find(name)->samples.size()) << e.path();
            EXPECT_TRUE(clip->samples.empty()) << e.path() << ": nothing hears them headless";
        }
    // Without this the test would pass on a folder that holds no recipes, since the loop would
    // check nothing.
    EXPECT_GT(recipes, 0);
    EXPECT_FALSE(audio.mixer().hasDevice());
}

} // namespace
} // namespace tw
