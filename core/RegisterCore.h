#pragma once
#include "platform/fwd.h"

/// Registers the core components (Constants' global set, EventBroadcaster, GameController, Timer,
/// HealthBarManager, TimerTextScript, SoundManagerScript) with their fields, messages and routines.
/// Needs the audio types registered first (SoundManagerScript plays through an AudioSource).
void registerCore(tw::TypeRegistry& registry);
