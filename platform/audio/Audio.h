#pragma once
#include <memory>

#include "platform/audio/NullMixer.h"
#include "platform/fwd.h"

namespace tw {

class AudioMixer;
class AudioService;

/// Opens the sound device's mixer (SDL_mixer). It is built with the windowed-only code, which a headless
/// run never loads, so the windowed driver hands it over here when it is made.
using DeviceMixerOpener = std::unique_ptr<AudioMixer> (*)(NullMixer::Clock fallbackClock);
void setDeviceMixerOpener(DeviceMixerOpener open);

/// Registers AudioSource and AudioListener with their fields and messages.
void registerAudio(TypeRegistry& registry);

/// Adds the audio service to the engine (once; a second call returns the first service): headless runs get
/// the recording null mixer, others the SDL_mixer device, or the null mixer with one log line when there is
/// no device (or no windowed driver to hand one over). With `loadSounds` (and a content folder set) the
/// sounds of <content>/sounds are synthesised into clips first. Registers the asset kind "clip" so scene
/// files naming unknown clips are rejected on load.
AudioService& installAudio(Engine& engine, bool headless, bool loadSounds = true);

} // namespace tw
