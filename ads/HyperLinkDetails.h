#pragma once
// One link of a rich text: the name used in the text and the address it opens.
#include <string>

#include "platform/scene/FieldCodec.h"

struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;

    static void describe(tw::RecordFields<HyperLinkDetails>& f) {
        f.field("hyperlinkName", &HyperLinkDetails::hyperlinkName)
            .field("hyperlinkURL", &HyperLinkDetails::hyperlinkURL);
    }
};
