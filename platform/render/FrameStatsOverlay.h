#pragma once

namespace tw {

class RenderService;

/// The frame-time readout every scene can show (F3 toggles it): frame rate and 1 %-low over the last
/// few seconds, CPU, GPU and swap milliseconds, the last frame's draw calls and triangles and the 3D
/// render scale. Drawn with the immediate-mode GUI in the top-left corner, over the scene's own GUI.
void drawFrameStatsOverlay(RenderService& render);

} // namespace tw
