/*
 * Places a banner by working out the three possible left edges and three top edges once, then
 * picking a pair for the position. The size is first converted to pixels for the given screen.
 */
#include "platform/ads/AdPosition.h"

namespace tw {

glm::vec4 adRectangle(const AdSize& size, AdPosition position, int screenWidth, int screenHeight) {
    glm::vec2 s = size.toPixels(screenWidth, screenHeight);
    // On a screen 1920 wide, a banner 320 wide gets left 0, centreX 800 and right 1600. One wider
    // than the screen gets a negative centreX and right.
    float left = 0, centreX = (screenWidth - s.x) * 0.5f, right = screenWidth - s.x;
    float top = 0, centreY = (screenHeight - s.y) * 0.5f, bottom = screenHeight - s.y;
    switch (position) {
    case AdPosition::Top:
        return {centreX, top, s.x, s.y};
    case AdPosition::Bottom:
        return {centreX, bottom, s.x, s.y};
    case AdPosition::TopLeft:
        return {left, top, s.x, s.y};
    case AdPosition::TopRight:
        return {right, top, s.x, s.y};
    case AdPosition::BottomLeft:
        return {left, bottom, s.x, s.y};
    case AdPosition::BottomRight:
        return {right, bottom, s.x, s.y};
    case AdPosition::Center:
        return {centreX, centreY, s.x, s.y};
    }
    // A value outside the enum lands at the top centre, in step with the "top" that
    // adPositionName() answers.
    return {centreX, top, s.x, s.y};
}

const char* adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "topLeft";
    case AdPosition::TopRight:
        return "topRight";
    case AdPosition::BottomLeft:
        return "bottomLeft";
    case AdPosition::BottomRight:
        return "bottomRight";
    case AdPosition::Center:
        return "center";
    }
    return "top";
}

} // namespace tw
