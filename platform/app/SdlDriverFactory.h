#pragma once
#include <memory>

#include "platform/app/Driver.h"

namespace tw {

/// The windowed driver (SDL window, OpenGL, SDL input, real audio), or null in a build without one;
/// the executable then runs headless and says so.
std::unique_ptr<Driver> makeSdlDriver();

} // namespace tw
