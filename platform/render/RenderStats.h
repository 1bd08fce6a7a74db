#pragma once

namespace tw {

/// What the last drawn frame cost: draw calls and triangles submitted to the GPU (cameras and GUI),
/// and what the culling kept and dropped.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int guiQuads = 0;
    int guiDrawCalls = 0;
};

} // namespace tw
