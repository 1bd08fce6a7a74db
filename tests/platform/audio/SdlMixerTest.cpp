/*
 * Opens the real mixer with the SDL audio driver chosen through an environment variable. A driver
 * name that doesn't exist must lead to the silent fallback, while SDL's dummy driver allows voices
 * to be started, paused and stopped on real channels without a sound card. The variable has to be
 * set before the mixer is opened, and the guard object puts it back when the test ends.
 */
#include "platform/audio/SdlMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace tw {
namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv below.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    // The flag tells a variable that was unset from one that was set to nothing, so the
    // environment ends up exactly as it was.
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

std::shared_ptr<const AudioClip> clip(int channels, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "beep";
    c->channels = channels;
    // Samples of all channels share one array, so it holds frames times channels. The frame count
    // is cut to a whole number first, which keeps a stereo clip from ending in half a frame.
    c->samples.assign(std::size_t(seconds * kClipSampleRate) * std::size_t(channels), 500);
    return c;
}

TEST(SdlMixer, WithoutADeviceFallsBackToTheNullMixerWithOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    std::unique_ptr<AudioMixer> m = SdlMixer::open();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->hasDevice());
    EXPECT_EQ(log.count("Audio: no sound device"), 1);
    // Voice id 0 means that nothing was started, so a usable fallback must return something else.
    EXPECT_NE(m->play(clip(1, 0.2f), 1, 1, false), 0) << "the fallback still keeps its record";
}

TEST(SdlMixer, PlaysStopsAndPausesChannelsOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<AudioMixer> m = SdlMixer::open();
    ASSERT_TRUE(m);
    if (!m->hasDevice())
        GTEST_SKIP() << "SDL has no dummy audio driver here";

    // Five seconds is far longer than the test takes, so a voice found stopped was stopped by a
    // call and didn't just run out.
    VoiceId mono = m->play(clip(1, 5.0f), 0.5f, 1.0f, false);
    VoiceId stereo = m->play(clip(2, 5.0f), 1.0f, 1.5f, true);
    ASSERT_NE(mono, 0);
    ASSERT_NE(stereo, 0);
    EXPECT_NE(mono, stereo);
    EXPECT_TRUE(m->isPlaying(mono));
    EXPECT_TRUE(m->isPlaying(stereo));

    m->setPaused(mono, true);
    EXPECT_TRUE(m->isPaused(mono));
    m->setPaused(mono, false);
    EXPECT_FALSE(m->isPaused(mono));

    m->setMasterVolume(0.0f);
    m->update();
    EXPECT_TRUE(m->isPlaying(mono)) << "master volume 0 silences, it does not stop";

    m->stop(mono);
    EXPECT_FALSE(m->isPlaying(mono));
    EXPECT_TRUE(m->isPlaying(stereo));
    // Also frees the channels, which the loop below needs in order to fill them all.
    m->stopAll();
    EXPECT_FALSE(m->isPlaying(stereo));

    // Every channel busy: the extra voice is refused, not queued, and nothing breaks.
    for (int i = 0; i < SdlMixer::kChannels; ++i)
        EXPECT_NE(m->play(clip(1, 5.0f), 1, 1, true), 0);
    EXPECT_EQ(m->play(clip(1, 5.0f), 1, 1, true), 0);
    EXPECT_EQ(m->play(nullptr, 1, 1, false), 0);
}

} // namespace
} // namespace tw
