#pragma once
#include <memory>

#include "platform/render/text/Font.h"

namespace tw {

/// The two faces, loaded on first use.
class FontLibrary {
public:
    Font& font(FontFace face);

private:
    std::unique_ptr<Font> fonts_[2];
};

} // namespace tw
