#pragma once
#include <glm/vec2.hpp>

namespace tw {

/// The size of a banner in density-independent pixels (dp), as ad networks define them. A phone held in
/// landscape is about 360 dp tall; AdSize::toPixels() maps dp onto the actual screen with that ratio.
struct AdSize {
    enum class Kind { Fixed, SmartBanner, AnchoredAdaptive };
    int width = 320; // dp; for a smart banner the full screen width
    int height = 50; // dp
    Kind kind = Kind::Fixed;

    static constexpr float kScreenHeightDp = 360.0f; // landscape phone height that 1 dp is measured against

    /// 320 x 50.
    static AdSize banner() { return {320, 50, Kind::Fixed}; }
    /// 300 x 250, the medium rectangle.
    static AdSize mediumRectangle() { return {300, 250, Kind::Fixed}; }
    /// Full screen width; 32, 50 or 90 dp high for screens up to 400, 720 and above 720 dp high.
    static AdSize smartBanner() { return {-1, 0, Kind::SmartBanner}; }
    /// The anchored adaptive banner for a landscape screen `widthDp` wide: the full width, and a height
    /// of width / 12.8 (50 dp on a 640 dp phone) kept within 32..90 dp.
    static AdSize anchoredAdaptiveLandscape(int widthDp);

    /// Screen pixels per dp on a `screenHeight` pixel high landscape screen.
    static float pixelsPerDp(int screenHeight);
    /// The banner's size in screen pixels on a screen of this size.
    glm::vec2 toPixels(int screenWidth, int screenHeight) const;

    bool operator==(const AdSize&) const = default;
};

} // namespace tw
