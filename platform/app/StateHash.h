#pragma once
#include <cstdint>
#include <string>

#include "platform/fwd.h"

namespace tw {

/// One 64-bit hash (FNV-1a) of the world state: the clock (frame count, game time, time scale), the random
/// source, every registered global set, and every object of the scene in creation order with its name,
/// tag, layer, active flag, world pose, rigid-body velocities and every registered field of its components
/// (counters, health, timers ...). The same scene, seed, input and frame step give the same hash, run
/// after run; any difference in what the game would show or decide next changes it.
std::uint64_t stateHash(Engine& engine);

/// The line `--hash` prints: "hash frame 120: 89abcdef01234567" (the frames run so far, 16 hex digits).
std::string stateHashLine(long long frame, std::uint64_t hash);

} // namespace tw
