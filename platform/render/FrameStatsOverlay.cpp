/*
 * Formats the recent frame summary and the render service's counters into four text lines, then
 * draws them over a box with the GUI. The positions derive from kFontSize and kLine, while the box
 * height and the drawing loop both assume four lines.
 */
#include "platform/render/FrameStatsOverlay.h"

#include <cstdio>

#include "platform/render/gui/Gui.h"
#include "platform/render/RenderService.h"

namespace tw {

void drawFrameStatsOverlay(RenderService& render) {
    constexpr int kFontSize = 14;                  // pixels
    constexpr float kLine = float(kFontSize) * 1.25f; // pixels per text line
    constexpr float kWidth = 300.0f;               // pixels
    const FrameSummary s = render.frameTimes().recentSummary();
    const RenderStats& r = render.stats();
    char lines[4][96];
    std::snprintf(lines[0], sizeof lines[0], "%.0f fps  1%%-low %.0f  %.2f ms", s.medianFps, s.onePercentLowFps,
                  s.medianMs);
    // A negative GPU mean marks no reported time, so the line leaves that figure out rather than
    // print -1.
    if (s.gpuMeanMs >= 0)
        std::snprintf(lines[1], sizeof lines[1], "cpu %.2f  gpu %.2f  swap %.2f ms", s.cpuMeanMs, s.gpuMeanMs,
                      s.swapMeanMs);
    else
        std::snprintf(lines[1], sizeof lines[1], "cpu %.2f  swap %.2f ms", s.cpuMeanMs, s.swapMeanMs);
    std::snprintf(lines[2], sizeof lines[2], "%d draws  %lld triangles", r.drawCalls, r.triangles);
    std::snprintf(lines[3], sizeof lines[3], "3D scale %.2f%s  %d cameras", double(render.renderScale()),
                  render.renderScaleAuto() ? " auto" : "", r.cameras);
    // Four lines of 17.5 pixels plus 12 of padding give a height of 82.
    const Rect box{8.0f, 8.0f, kWidth, kLine * 4 + 12.0f};
    Gui::box(box);
    GuiStyle text = Gui::skin().label;
    text.fontSize = kFontSize;
    text.wordWrap = false;
    for (int i = 0; i < 4; ++i)
        Gui::label({box.x + 10, box.y + 6 + kLine * float(i), kWidth - 20, kLine}, lines[i], text);
}

} // namespace tw
