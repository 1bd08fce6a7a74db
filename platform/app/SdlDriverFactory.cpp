/*
 * Builds the windowed driver with its default settings, vsync included.
 */
#include "platform/app/SdlDriverFactory.h"

#include "platform/app/SdlDriver.h"

namespace tw {

std::unique_ptr<Driver> makeSdlDriver() { return std::make_unique<SdlDriver>(); }

} // namespace tw
