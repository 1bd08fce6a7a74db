#pragma once
// Opens the web page of a link clicked in the rich text on the same object: the first entry of
// hyperLinkDetails whose name matches; no match opens nothing. An entry with an empty address opens the
// deployment setting /links/<name> (so the privacy page is configured in one place).
#include <string>
#include <vector>

#include "ads/HyperLinkDetails.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class RichText;
} // namespace tw

class HrefManager : public tw::Behaviour {
public:
    std::vector<HyperLinkDetails> hyperLinkDetails;

    void start() override;
    void onDisable() override;
    void OnHrefClick(const std::string& hrefName);

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<tw::RichText> text_;
    int listener_ = 0;
};
