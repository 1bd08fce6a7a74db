#pragma once
#include "platform/fwd.h"

namespace tw {

class AudioService;

/// Registers AudioSource and AudioListener with their fields and messages.
void registerAudio(TypeRegistry& registry);

/// Adds the audio service to the engine (once; a second call returns the first service): headless runs get
/// the recording null mixer, others the SDL_mixer device, or the null mixer with one log line when there is
/// no device. With `loadSounds` (and a content folder set) the sounds of <content>/sounds are synthesised
/// into clips first. Registers the asset kind "clip" so scene files naming unknown clips are rejected on load.
AudioService& installAudio(Engine& engine, bool headless, bool loadSounds = true);

} // namespace tw
