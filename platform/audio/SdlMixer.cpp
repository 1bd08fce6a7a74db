/*
 * Plays clips on the default sound device, one SDL_mixer channel per voice, or hands back a silent
 * NullMixer when no device opens. play() renders a clip to a WAV image in memory, has SDL_mixer
 * turn it into a cached chunk and starts that on a free channel. Two tables tie voices to
 * channels: voices_ holds an id's channel and volume, channelVoice_ the id a channel was last
 * given. liveChannel() compares them, so an old id cannot touch a channel that has passed to
 * another voice. update() drops voices that have run out and sets the levels of the rest again.
 */
#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/core/Log.h"

namespace tw {

namespace {

// Writes the low byte first whatever the host's byte order, as RIFF files require.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

/// The clip's samples played `pitch` times faster: fewer (or more) frames, read by linear interpolation.
std::vector<int16_t> resampled(const AudioClip& clip, float pitch) {
    const int ch = clip.channels;
    const std::size_t inFrames = clip.frames();
    // Fewer than two frames leave no neighbour to interpolate with. chunkFor() passes pitches in
    // whole hundredths, so of those just 1.00 falls inside the tolerance.
    if (std::fabs(pitch - 1.0f) < 0.005f || inFrames < 2)
        return clip.samples;
    // 44100 frames at pitch 2 become 22050, at pitch 0.5 they become 88200. A very short clip at a
    // high pitch still yields one frame.
    const std::size_t outFrames = std::max<std::size_t>(1, std::size_t(double(inFrames) / double(pitch)));
    std::vector<int16_t> out(outFrames * std::size_t(ch));
    for (std::size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * double(pitch);
        // Stops at the last pair of frames so that i + 1 stays inside the clip. With 100 frames at
        // pitch 0.5, output frame 199 reads position 99.5: i is 98 and t is cut from 1.5 to 1,
        // which holds the last frame.
        std::size_t i = std::min(std::size_t(pos), inFrames - 2);
        double t = std::min(1.0, pos - double(i));
        for (int c = 0; c < ch; ++c) {
            double a = clip.samples[i * std::size_t(ch) + std::size_t(c)];
            double b = clip.samples[(i + 1) * std::size_t(ch) + std::size_t(c)];
            out[f * std::size_t(ch) + std::size_t(c)] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

/// A RIFF/WAVE image of 16-bit PCM, which SDL_mixer converts to the device's format when it loads it.
std::vector<uint8_t> wavImage(const std::vector<int16_t>& samples, int channels) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, uint16_t(channels));
    putU32(out, uint32_t(kClipSampleRate));
    // Bytes per second, then bytes per frame: a stereo frame takes 2 * 2 = 4 bytes.
    putU32(out, uint32_t(kClipSampleRate * channels * 2));
    putU16(out, uint16_t(channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (int16_t s : samples)
        putU16(out, uint16_t(s));
    return out;
}

/// Sends standard error to /dev/null while it lives. The sound library below SDL prints a dozen lines of
/// its own when a machine has no sound card; our one warning line says the same in words a player reads.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered belongs on the real stream, so it is flushed before the descriptor
        // is switched.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirects only when the old descriptor was saved; otherwise there would be no way back.
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStderr() {
        // Flushes while the descriptor still points to /dev/null, so output buffered in the
        // meantime is dropped and does not appear after the switch back.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

std::unique_ptr<AudioMixer> SdlMixer::open(NullMixer::Clock fallbackClock) {
    std::optional<QuietStderr> quiet(std::in_place);
    bool ownsSubsystem = false;
    // The subsystem is shut down again only if it was started here; when other code had already
    // started it, it is left running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Standard error has to be restored before logging, or the warning could vanish along
            // with the library's own output.
            quiet.reset();
            Log::warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
            return std::make_unique<NullMixer>(std::move(fallbackClock));
        }
        ownsSubsystem = true;
    }
    const bool opened = Mix_OpenAudio(kClipSampleRate, AUDIO_S16SYS, 2, kBufferFrames) == 0;
    quiet.reset();
    if (!opened) {
        Log::warning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        if (ownsSubsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullMixer>(std::move(fallbackClock));
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested, so the actual values are
    // read back for the log and the accessors.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Log::info("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
              std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    return std::unique_ptr<AudioMixer>(new SdlMixer(ownsSubsystem, frequency, channels));
}

SdlMixer::SdlMixer(bool ownsSubsystem, int frequency, int channels)
    : ownsSubsystem_(ownsSubsystem), frequency_(frequency), deviceChannels_(channels), channelVoice_(kChannels, 0) {}

SdlMixer::~SdlMixer() {
    // Order matters: channels are halted before the chunks they read are freed, and the chunks are
    // freed while SDL_mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // The rounded pitch serves both as key and for rendering, so a cached chunk fits every pitch
    // that maps to it: 1.234 and 1.229 both become 123 and play at 1.23.
    const int pitchKey = int(std::lround(pitch * 100.0f));
    auto key = std::make_pair(clip.get(), pitchKey);
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return it->second.chunk;
    std::vector<uint8_t> wav = wavImage(resampled(*clip, float(pitchKey) / 100.0f), clip->channels);
    // The final 1 lets SDL_mixer close the stream. The chunk gets its own converted samples, so
    // the local WAV buffer may go once this returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        // A failure is not cached, so the next play() of the clip tries again.
        Log::warning("Audio: cannot make clip \"" + clip->name + "\" playable: " + Mix_GetError());
        return nullptr;
    }
    chunks_[key] = CachedChunk{clip, chunk};
    return chunk;
}

VoiceId SdlMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    // 0 is the id for "no voice"; nextVoice_ starts at 1 to keep it free.
    if (!clip || clip->frames() == 0 || (clip->channels != 1 && clip->channels != 2))
        return 0;
    Mix_Chunk* chunk = chunkFor(clip, pitch > 0 ? pitch : 1.0f);
    if (!chunk)
        return 0;
    // Set the level on a free channel before it starts, so a voice started while the master volume is 0 is
    // never heard, not even for one device buffer.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
        Log::debug("Audio: every channel is busy; \"" + clip->name + "\" not played");
        return 0;
    }
    applyVolume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::debug("Audio: cannot play \"" + clip->name + "\": " + Mix_GetError());
        return 0;
    }
    VoiceId id = nextVoice_++;
    // The channel may still name a voice that ran out since the last update(). Its entry is
    // dropped before the channel changes hands.
    if (VoiceId old = channelVoice_[size_t(channel)])
        voices_.erase(old);
    channelVoice_[size_t(channel)] = id;
    voices_[id] = Voice{channel, volume};
    return id;
}

int SdlMixer::liveChannel(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return -1;
    int ch = it->second.channel;
    // Mix_Playing() also counts paused channels, so a paused voice stays live and can be resumed.
    if (channelVoice_[size_t(ch)] != voice || !Mix_Playing(ch))
        return -1;
    return ch;
}

void SdlMixer::applyVolume(int channel, float volume) const {
    // A volume of 0.5 under a master of 0.5 gives 0.25, which is 32 of SDL_mixer's 128 steps.
    float v = std::clamp(volume * master_, 0.0f, 1.0f);
    Mix_Volume(channel, int(std::lround(v * float(MIX_MAX_VOLUME))));
}

void SdlMixer::stop(VoiceId voice) {
    int ch = liveChannel(voice);
    if (ch >= 0)
        Mix_HaltChannel(ch);
    // Also clears the entry of a voice that had already ended; an unknown id does nothing.
    voices_.erase(voice);
}

void SdlMixer::stopAll() {
    Mix_HaltChannel(-1);
    voices_.clear();
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

void SdlMixer::setPaused(VoiceId voice, bool paused) {
    int ch = liveChannel(voice);
    if (ch < 0)
        return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void SdlMixer::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    // Stored as well as applied, because update() and setMasterVolume() set the channel from this
    // value and would otherwise undo the change.
    it->second.volume = volume;
    int ch = liveChannel(voice);
    if (ch >= 0)
        applyVolume(ch, volume);
}

bool SdlMixer::isPlaying(VoiceId voice) const {
    return liveChannel(voice) >= 0;
}

bool SdlMixer::isPaused(VoiceId voice) const {
    int ch = liveChannel(voice);
    return ch >= 0 && Mix_Paused(ch);
}

void SdlMixer::setMasterVolume(float volume) {
    // Reaches sounding voices at once, without waiting for the next update().
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, v] : voices_)
        if (liveChannel(id) >= 0)
            applyVolume(v.channel, v.volume);
}

void SdlMixer::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        int ch = liveChannel(it->first);
        if (ch < 0) {
            // erase() returns the next entry, so the loop steps forward by hand only for voices it
            // keeps.
            it = voices_.erase(it);
            continue;
        }
        applyVolume(ch, it->second.volume);
        ++it;
    }
}

} // namespace tw
