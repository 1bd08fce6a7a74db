#include "platform/app/SdlDriverFactory.h"

namespace tw {

// The windowed backend lives in SdlDriver.cpp; until it is part of the build there is none to make.
std::unique_ptr<Driver> makeSdlDriver() {
    return nullptr;
}

} // namespace tw
