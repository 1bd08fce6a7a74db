#pragma once
#include <glm/vec4.hpp>

#include "platform/ads/AdSize.h"

namespace tw {

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The banner's screen rectangle in GUI pixels (origin top-left): x, y, width, height.
glm::vec4 adRectangle(const AdSize& size, AdPosition position, int screenWidth, int screenHeight);

/// "top", "bottom", "topLeft" ... for log lines and automation.
const char* adPositionName(AdPosition position);

} // namespace tw
