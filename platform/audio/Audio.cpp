/*
 * Connects audio to the engine: registerAudio makes the two component types known by name, and
 * installAudio picks a mixer, wraps it in the service and loads its sounds. A device mixer comes
 * only from the function kept by setDeviceMixerOpener, so that has to be set before a windowed
 * installAudio, or the run stays silent.
 */
#include "platform/audio/Audio.h"

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {

void registerAudio(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .message("Play", &AudioSource::play)
        .message("Stop", &AudioSource::stop)
        .message("Pause", &AudioSource::pause)
        .message("UnPause", &AudioSource::unPause);
    registry.add<AudioListener>("AudioListener");
}

namespace {
DeviceMixerOpener deviceMixerOpener = nullptr;
} // namespace

void setDeviceMixerOpener(DeviceMixerOpener open) {
    deviceMixerOpener = open;
}

AudioService& installAudio(Engine& engine, bool headless, bool loadSounds) {
    if (AudioService* existing = AudioService::of(engine))
        return *existing;
    Engine* e = &engine;
    // Gives the mixer the engine's real time; the lambda holds a plain pointer, so the engine must
    // outlive its use.
    NullMixer::Clock clock = [e] { return e->time().realtimeSinceStartup(); };
    std::unique_ptr<AudioMixer> mixer;
    if (!headless && deviceMixerOpener)
        mixer = deviceMixerOpener(clock);
    // Reached by headless runs, by a missing opener and by an opener that returned null; only the
    // last two log.
    if (!mixer) {
        if (!headless)
            Log::warning("audio: no sound device mixer was handed over; playing silent");
        mixer = std::make_unique<NullMixer>(clock);
    }
    AudioService* service = engine.addService(std::make_shared<AudioService>(engine, std::move(mixer)));
    if (loadSounds && !engine.contentDir().empty())
        service->loadSoundFolder(engine.contentDir() + "/sounds");
    // Clips are looked up when asked for, so those added later count as well; the raw pointer
    // needs the service to stay alive.
    engine.assets().registerKind("clip", [service](const std::string& name) { return service->hasClip(name); });
    return *service;
}

} // namespace tw
