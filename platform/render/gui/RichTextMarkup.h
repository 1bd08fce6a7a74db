#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text/TextLayout.h"

namespace tw {

/// Text with inline tags, split into styled spans:
///   <b>bold</b>   <i>..</i> (accepted, drawn upright)   <color=#ff8800>..</color> or <color=red>
///   <size=24>..</size> (pixels, or the layout's units)   <link="terms">Terms</link> or <link=terms>
/// Tags nest; a closing tag ends the innermost open tag of its kind. Anything that is not one of these
/// tags (a lone '<', an unknown tag) stays as text.
struct RichTextMarkup {
    std::vector<TextSpan> spans;
    std::vector<std::string> links; // names, indexed by TextStyle::link

    static RichTextMarkup parse(std::string_view text, const TextStyle& base);
};

} // namespace tw
