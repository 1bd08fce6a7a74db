/*
 * Holds back the ads manager until there is a consent answer, and moves the game on from the first
 * scene. There, start() either shows the terms panel and waits, or reads the stored answer,
 * initialises the ads manager and starts the splash routine. A button press goes through answer(),
 * which stores the choice before initialising, so both paths end in LoadNextScene().
 */
#include "ads/UserConsentManager.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {
// A reference that leads to no object is skipped, so a scene can leave a panel unset.
void setActive(const tw::ObjectRef& o, bool on) {
    if (tw::GameObject* g = o.get())
        g->setActive(on);
}
} // namespace

bool UserConsentManager::firstScene() const {
    return engine().scenes().activeSceneIndex() == 0;
}

void UserConsentManager::start() {
    if (!firstScene()) {
        setActive(Background, false);
        setActive(PrivacyButton, true);
        return;
    }
    // A missing key reads as 0, so the first run takes this branch.
    if (engine().prefs().getInt(kTermsShownKey, 0) == 0) {
        setActive(TermsPanel, true);
        return; // the answer starts everything
    }
    userConsent = engine().prefs().getInt(kUserConsentKey, 0) != 0;
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->initialize(userConsent);
    startRoutine(LoadNextScene());
}

void UserConsentManager::answer(bool yes) {
    tw::Prefs& prefs = engine().prefs();
    prefs.setInt(kUserConsentKey, yes ? 1 : 0);
    // A second key is needed because the stored consent reads 0 both for No and for never asked.
    prefs.setInt(kTermsShownKey, 1);
    userConsent = yes;
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->initialize(userConsent);
    setActive(TermsPanel, false);
    // ShowTerms() can reopen the panel in a later scene, and an answer given there must not start
    // the splash and change the scene.
    if (firstScene())
        startRoutine(LoadNextScene());
}

void UserConsentManager::OnClickYes() {
    answer(true);
}

void UserConsentManager::OnClickNo() {
    answer(false);
}

void UserConsentManager::ShowTerms() {
    setActive(TermsPanel, true);
}

tw::Routine UserConsentManager::LoadNextScene() {
    co_await tw::wait(15.0f);
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->ShowAppOpen();
    co_await tw::wait(3.0f);
    // The index is read after both waits; from scene 0 this loads scene 1.
    engine().scenes().loadScene(engine().scenes().activeSceneIndex() + 1);
}

void UserConsentManager::registerType(tw::TypeRegistry& registry) {
    registry.add<UserConsentManager>("UserConsentManager")
        .field("TermsPanel", &UserConsentManager::TermsPanel)
        .field("PrivacyButton", &UserConsentManager::PrivacyButton)
        .field("Background", &UserConsentManager::Background)
        .property("userConsent", &UserConsentManager::consent, &UserConsentManager::setConsentIgnored)
        .message("OnClickYes", &UserConsentManager::OnClickYes)
        .message("OnClickNo", &UserConsentManager::OnClickNo)
        .message("ShowTerms", &UserConsentManager::ShowTerms)
        .routine("LoadNextScene", &UserConsentManager::LoadNextScene);
}
