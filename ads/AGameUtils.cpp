/*
 * Opens the rating, more-apps and feedback links from deployment settings that are cached in
 * static strings. Each link method returns without effect when no engine is current, and has the
 * settings loaded before it hands the address or mail to the device.
 */
#include "ads/AGameUtils.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"

void AGameUtils::loadSettings(bool force) {
    if (loaded_ && !force)
        return;
    // Without an engine loaded_ keeps its value, so a first load that comes too early is tried
    // again by the next call.
    tw::Engine* engine = tw::Engine::currentOrNull();
    if (!engine)
        return;
    const tw::DeploymentSettings& s = tw::Device::of(*engine).settings();
    EMAIL_SUBJECT = s.text("/app/title", "Tidewatch");
    PACKAGE_NAME = s.text("/app/package");
    EMAIL_ID = s.text("/links/feedbackEmail");
    MORE_APPS_URL = s.url("/links/moreApps");
    STORE_APP_PAGE = s.url("/links/storeAppPage");
    loaded_ = true;
}

std::string AGameUtils::rateUsAddress() {
    loadSettings();
    return STORE_APP_PAGE + PACKAGE_NAME + "&hl=en";
}

void AGameUtils::rateUsLink() {
    tw::Engine* engine = tw::Engine::currentOrNull();
    if (!engine)
        return;
    tw::Device::of(*engine).openUrl(rateUsAddress());
}

void AGameUtils::moreAppsLink() {
    tw::Engine* engine = tw::Engine::currentOrNull();
    if (!engine)
        return;
    loadSettings();
    tw::Device::of(*engine).openUrl(MORE_APPS_URL);
}

void AGameUtils::SendFeedbackMail() {
    tw::Engine* engine = tw::Engine::currentOrNull();
    if (!engine)
        return;
    loadSettings();
    auto plugin = tw::Device::of(*engine).bridge().getStatic(tw::Device::kMailPluginClass, "instance");
    if (!plugin)
        return;
    plugin->call("sendEmail", {EMAIL_SUBJECT, PACKAGE_NAME, EMAIL_VERSION, EMAIL_ID});
}
