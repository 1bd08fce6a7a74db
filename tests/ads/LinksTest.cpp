/*
 * Checks which addresses get opened when a text link is clicked or a store, feedback or privacy
 * function is called. Link clicks are raised straight on the RichText event that HrefManager
 * listens to, and each result is read from the list of opened addresses kept by the fixture. That
 * list only grows within a test, so its order mirrors the order of the calls. A click that must
 * open nothing shows up as an unchanged list.
 */
#include <gtest/gtest.h>

#include "ads/AGameUtils.h"
#include "ads/ConsentAvailability.h"
#include "ads/HrefManager.h"
#include "platform/core/Log.h"
#include "platform/device/UrlLauncher.h"
#include "platform/render/gui/RichText.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class LinksTest : public MenuFixture {
protected:
    // Runs before each test body, so the deployment settings are loaded by the time a scene is
    // built or a link function is called.
    LinksTest() { AGameUtils::loadSettings(true); }
};

TEST_F(LinksTest, ClickedLinkOpensTheFirstEntryOfThatNameAndAnUnknownNameNothing) {
    // The entries cover a duplicate name, an empty address and an address with the file scheme.
    build(R"({"objects": [{"name": "Terms", "components": [
        {"type": "RichText", "text": "<link=\"site\">site</link> <link=\"privacyPolicy\">policy</link>"},
        {"type": "HrefManager", "hyperLinkDetails": [
            {"hyperlinkName": "site", "hyperlinkURL": "https://first.example.com"},
            {"hyperlinkName": "site", "hyperlinkURL": "https://second.example.com"},
            {"hyperlinkName": "privacyPolicy", "hyperlinkURL": ""},
            {"hyperlinkName": "bad", "hyperlinkURL": "file:///etc/passwd"}]}]}]})");
    step();
    RichText& text = *scene().find("Terms")->getComponent<RichText>();
    LogCapture log;
    text.onLinkClick.invoke("site");
    text.onLinkClick.invoke("nothing");
    text.onLinkClick.invoke("privacyPolicy");
    text.onLinkClick.invoke("bad");
    // Four clicks leave two addresses: the duplicate name resolves to its first entry, the empty
    // privacyPolicy entry falls back to the address from the settings, and the unknown name and
    // the file address add nothing.
    EXPECT_EQ(opened->opened(),
              (std::vector<std::string>{"https://first.example.com", "https://tidewatch.example.com/privacy"}));
    EXPECT_TRUE(log.contains("Click on the nothing"));
    // Unsubscribed once disabled.
    scene().find("Terms")->getComponent<HrefManager>()->setEnabled(false);
    text.onLinkClick.invoke("site");
    EXPECT_EQ(opened->opened().size(), 2u);
}

TEST_F(LinksTest, StoreMoreAppsFeedbackAndPrivacyComeFromTheDeploymentSettings) {
    AGameUtils::rateUsLink();
    AGameUtils::moreAppsLink();
    AGameUtils::SendFeedbackMail();
    build(R"({"objects": [{"name": "Privacy", "components": [
        {"type": "ConsentAvailability", "PrivacyStatusBtn": "PrivacyButton"}]},
        {"name": "PrivacyButton", "active": false}]})");
    // The capture starts before the step so that it also holds what the component logs in its
    // first frame.
    LogCapture log;
    step();
    EXPECT_TRUE(log.contains("Not Consented"));
    EXPECT_TRUE(scene().find("PrivacyButton"));
    scene().find("Privacy")->getComponent<ConsentAvailability>()->PrivacyStatusChange();
    EXPECT_TRUE(log.contains("To Load"));
    // The entries follow the call order: rating, more apps, feedback, privacy. In the mail body
    // %3A is a colon, %20 a space and %0D%0A a line break, so it holds a package line, a version
    // line and an empty line.
    EXPECT_EQ(opened->opened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tidewatch.game&hl=en",
                                        "https://play.google.com/store/apps/developer?id=Tidewatch+Games",
                                        "mailto:feedback@tidewatch.example.com?subject=Tidewatch"
                                        "&body=Package%3A%20com.tidewatch.game%0D%0AVersion%3A%201.0.1%0D%0A%0D%0A",
                                        "https://tidewatch.example.com/privacy"}));
}

} // namespace
} // namespace tw::test
