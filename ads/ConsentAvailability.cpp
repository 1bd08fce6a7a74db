/*
 * Activates the privacy button, if one is assigned, when the component starts, and opens the
 * privacy policy when the button's message arrives. The stored consent answer is not consulted for
 * either step.
 */
#include "ads/ConsentAvailability.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void ConsentAvailability::start() {
    tw::Log::debug("Not Consented");
    if (tw::GameObject* b = PrivacyStatusBtn.get())
        b->setActive(true);
}

void ConsentAvailability::PrivacyStatusChange() {
    tw::Log::debug("To Load");
    tw::Device& device = tw::Device::of(engine());
    // An address set on the component wins; the deployment setting is read only when that field is
    // empty.
    std::string url = PrivacyPolicyURL.empty() ? device.settings().url("/links/privacyPolicy") : PrivacyPolicyURL;
    device.openUrl(url);
}

void ConsentAvailability::registerType(tw::TypeRegistry& registry) {
    registry.add<ConsentAvailability>("ConsentAvailability")
        .field("PrivacyPolicyURL", &ConsentAvailability::PrivacyPolicyURL)
        .field("PrivacyStatusBtn", &ConsentAvailability::PrivacyStatusBtn)
        .message("PrivacyStatusChange", &ConsentAvailability::PrivacyStatusChange);
}
