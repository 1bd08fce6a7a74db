#pragma once

namespace tw {

/// Registers the autoplay of "DroneRun": the drone holds a low height on its slider, opens the throttle
/// and steers for the target's zone.
void registerDroneRunAutoplay();

} // namespace tw
