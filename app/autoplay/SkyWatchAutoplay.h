#pragma once

namespace tw {

/// Registers the autoplay of "SkyWatch": the jet takes off at a throttle of 1 unit per frame and flies
/// the rings of "Route" in their order, climbing or sinking to each.
void registerSkyWatchAutoplay();

} // namespace tw
