#pragma once
// The privacy button: at creation it shows its button; pressed, it opens the privacy-policy page in the
// system's browser. An empty PrivacyPolicyURL takes the deployment setting /links/privacyPolicy.
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class ConsentAvailability : public tw::Behaviour {
public:
    std::string PrivacyPolicyURL;
    tw::ObjectRef PrivacyStatusBtn;

    void start() override;
    /// The privacy button.
    void PrivacyStatusChange();

    static void registerType(tw::TypeRegistry& registry);

private:
    std::optional<bool> dataProtectionApplies_ = false; // whether data-protection consent rules apply; never changed
};
