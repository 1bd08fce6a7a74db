#pragma once
// The consent (terms) screen of the first scene of the build. The first time, it asks for consent to
// personalised advertising and stores the answer ("userConsent" 1 or 0, then "TermsShown" 1); every time
// it initialises the ads manager with the answer in force and, after a splash of 15 s, asks for an
// app-open ad, then 3 s later loads the next scene of the build. In later scenes the same component only
// offers the privacy button, whose answer is stored and given to the ads manager again.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class UserConsentManager : public tw::Behaviour {
public:
    static constexpr const char* kTermsShownKey = "TermsShown";
    static constexpr const char* kUserConsentKey = "userConsent";

    tw::ObjectRef TermsPanel;
    tw::ObjectRef PrivacyButton;
    tw::ObjectRef Background;

    void start() override;
    /// The terms panel's Yes button.
    void OnClickYes();
    /// The terms panel's No button.
    void OnClickNo();
    /// The splash routine: 15 s, app-open ad, 3 s, next scene of the build.
    tw::Routine LoadNextScene();
    /// Shows the terms panel again (the privacy button of a later scene).
    void ShowTerms();

    bool consent() const { return userConsent; }
    void setConsentIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    void answer(bool yes);
    bool firstScene() const;

    bool userConsent = false; // the answer in force
};
