#pragma once
#include "platform/fwd.h"

namespace tw {

class LocalAdNetwork;

/// Draws what the local ad network has on the screen with the immediate-mode GUI, in front of everything
/// else: banner strips and medium rectangles where their views sit, and the full-screen card of the ad
/// that is up (title, text, call to action, the close button, and for rewarded formats the "video" with
/// its progress bar). House ads are drawn by the game itself, so they look the same windowed and in
/// screenshots of headless runs.
class HouseAdPainter {
public:
    /// GUI depth the ads draw at: in front of any game GUI.
    static constexpr int kDepth = -100000;

    /// Records the drawing into the current GUI pass; does nothing outside one.
    static void paint(Engine& engine, LocalAdNetwork& network);
};

} // namespace tw
