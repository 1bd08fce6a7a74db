/*
 * Turns banner sizes in dp into pixels with one scale for both axes, the screen height over 360.
 */
#include "platform/ads/AdSize.h"

#include <algorithm>
#include <cmath>

namespace tw {

AdSize AdSize::anchoredAdaptiveLandscape(int widthDp) {
    int w = std::max(widthDp, 1);
    // A width of 300 gives 23, raised to 32; 1280 gives 100, cut to 90.
    int h = std::clamp(int(std::lround(w / 12.8)), 32, 90);
    return {w, h, Kind::AnchoredAdaptive};
}

float AdSize::pixelsPerDp(int screenHeight) {
    return std::max(1, screenHeight) / kScreenHeightDp;
}

glm::vec2 AdSize::toPixels(int screenWidth, int screenHeight) const {
    float s = pixelsPerDp(screenHeight);
    if (kind == Kind::SmartBanner) {
        float heightDp = screenHeight / s; // always 360 by construction, kept for clarity
        float h = heightDp <= 400 ? 32.0f : (heightDp <= 720 ? 50.0f : 90.0f);
        return {float(screenWidth), h * s};
    }
    // On a 1280 x 720 screen the scale is 2, so 320 x 50 becomes 640 x 100.
    return {std::min(float(screenWidth), width * s), std::min(float(screenHeight), height * s)};
}

} // namespace tw
