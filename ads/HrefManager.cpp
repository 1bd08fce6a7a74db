/*
 * Opens web addresses from links in a rich text: start subscribes to the text's link clicks, and
 * OnHrefClick looks the clicked name up in hyperLinkDetails and opens the matching address on the
 * device.
 */
#include "ads/HrefManager.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/gui/RichText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void HrefManager::start() {
    tw::RichText* t = gameObject().getComponent<tw::RichText>();
    if (!t) {
        tw::Log::warning("HrefManager: no rich text on \"" + gameObject().name() + "\"");
        return;
    }
    text_.reset(t);
    // The listener holds a checked reference, so a click after this component is gone does
    // nothing.
    listener_ = t->onLinkClick.addListener([self = tw::Ref<HrefManager>(this)](const std::string& name) {
        if (HrefManager* s = self.get())
            s->OnHrefClick(name);
    });
}

void HrefManager::onDisable() {
    // The text may be gone already, or start may have found none; then there is nothing to
    // unsubscribe from.
    if (tw::RichText* t = text_.get(); t && listener_)
        t->onLinkClick.removeListener(listener_);
    listener_ = 0;
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
    tw::Log::debug("Click on the " + hrefName);
    // The first entry with the name wins, and an unknown name is only logged.
    for (const HyperLinkDetails& d : hyperLinkDetails)
        if (d.hyperlinkName == hrefName) {
            tw::Device& device = tw::Device::of(engine());
            // An entry without an address names a link of the deployment settings.
            std::string url =
                d.hyperlinkURL.empty() ? device.settings().url("/links/" + d.hyperlinkName) : d.hyperlinkURL;
            device.openUrl(url);
            return;
        }
}

void HrefManager::registerType(tw::TypeRegistry& registry) {
    registry.add<HrefManager>("HrefManager")
        .field("hyperLinkDetails", &HrefManager::hyperLinkDetails)
        .message("OnHrefClick", &HrefManager::OnHrefClick);
}
