#pragma once
#include <functional>
#include <memory>

#include "app/Autoplay.h"
#include "platform/fwd.h"

namespace tw {

/// What the game offers the executable beyond its component types; filled in by registerGame().
struct GameHooks {
    /// Selects mission N (1-based) before the start scene loads (--mission N). Unset: the executable
    /// writes the registered global "Constants.LevelCount" when there is one.
    std::function<void(Engine&, int mission)> selectMission;
    /// Makes the game's autoplay for --autoplay. Unset: --autoplay runs the scene headless as it is.
    std::function<std::unique_ptr<Autoplay>(Engine&)> makeAutoplay;
};

} // namespace tw
