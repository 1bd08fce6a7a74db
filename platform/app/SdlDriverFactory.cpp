#include "platform/app/SdlDriverFactory.h"

#include "platform/app/SdlDriver.h"

namespace tw {

std::unique_ptr<Driver> makeSdlDriver() { return std::make_unique<SdlDriver>(); }

} // namespace tw

// The window module's one entry (looked up by name when the executable loads it).
extern "C" tw::Driver* tidewatchMakeWindowDriver() {
    return new tw::SdlDriver();
}
