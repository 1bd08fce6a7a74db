/*
 * Hands the address to SDL first; when SDL is older than 2.0.14 or reports a failure, the xdg-open
 * launcher tries.
 */
#include "platform/app/SdlUrlLauncher.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace tw {

bool SdlUrlLauncher::launch(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::warning(std::string("SDL could not open the address: ") + SDL_GetError() + "; trying xdg-open");
#endif
    return fallback_.launch(url);
}

} // namespace tw
