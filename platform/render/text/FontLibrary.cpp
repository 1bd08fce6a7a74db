/*
 * Loads a face on its first request and keeps the result, so a failed load is not tried again.
 */
#include "platform/render/text/FontLibrary.h"

namespace tw {

Font& FontLibrary::font(FontFace face) {
    auto& slot = fonts_[face == FontFace::SansBold ? 1 : 0];
    if (!slot) {
        slot = std::make_unique<Font>();
        slot->load(face);
    }
    return *slot;
}

} // namespace tw
