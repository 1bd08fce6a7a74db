#pragma once
#include "platform/device/UrlLauncher.h"

namespace tw {

/// The windowed backend: SDL's own URL opener (the system browser or mail client on every platform SDL
/// knows, no xdg-open needed where the platform has another way), then `xdg-open` as a last resort. Only
/// addresses that passed the device's scheme allow-list reach it.
class SdlUrlLauncher : public UrlLauncher {
public:
    bool launch(const std::string& url) override;

private:
    SpawnUrlLauncher fallback_;
};

} // namespace tw
