#include <gtest/gtest.h>

#include "ads/AdsManagerWrapper.h"
#include "ads/AppOpen.h"
#include "ads/Interstitial.h"
#include "ads/UserConsentManager.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class ConsentTest : public MenuFixture {
protected:
    ConsentTest() {
        engine().scenes().setBuildList({{"consent_first.json", {"Consent"}}, {"consent_later.json", {"Later"}}},
                                       testData("ads/fixtures"));
    }
    void start() {
        ASSERT_TRUE(engine().scenes().loadSceneNow(0));
        step();
    }
    GameObject* terms() { return scene().findAny("TermsPanel"); }
    std::optional<bool> adapterConsent() { return sdk().mediationAdapter().hasUserConsent(); }
};

// First launch: the panel, and nothing else until the answer. 15 s after it the app-open ad is asked for
// (it shows: the manager is initialised and has one loaded), and 3 s of game time after that the next
// scene loads; with the ad closed at once, 18 s after the answer.
TEST_F(ConsentTest, FirstLaunchWaitsForTheAnswerThenAppOpenAtFifteenAndTheNextSceneAtEighteen) {
    start();
    ASSERT_TRUE(terms());
    EXPECT_TRUE(terms()->activeSelf());
    stepSeconds(30.0);
    EXPECT_FALSE(sdk().initialized());
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);

    tap("TermsYesButton");
    EXPECT_FALSE(terms()->activeSelf());
    EXPECT_EQ(engine().prefs().getInt("userConsent"), 1);
    EXPECT_EQ(engine().prefs().getInt("TermsShown"), 1);
    EXPECT_TRUE(sdk().initialized());
    stepSeconds(14.8);
    EXPECT_EQ(showing(), "");
    stepSeconds(0.3);
    EXPECT_EQ(showing(), "appOpen");
    closeAd();
    stepSeconds(2.7);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
    stepSeconds(0.3);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
}

TEST_F(ConsentTest, LaterLaunchesInitialiseAtOnceWithTheStoredAnswerAndMoveOnAfterEighteenSeconds) {
    engine().prefs().setInt("TermsShown", 1);
    engine().prefs().setInt("userConsent", 0);
    network().setExtraFailingUnits({"tw-house/app-open-primary", "tw-house/app-open-backup"}); // no app-open ad
    start();
    EXPECT_FALSE(terms()->activeSelf());
    EXPECT_TRUE(sdk().initialized());
    EXPECT_EQ(adapterConsent(), false);
    EXPECT_FALSE(manager().ConsentAnswer);
    stepSeconds(17.9);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
    // The later scene: no splash, the privacy button instead.
    EXPECT_FALSE(scene().findAny("Background")->activeSelf());
    EXPECT_TRUE(scene().find("ConsentManager/PrivacyButton"));
}

// The adapter's consent flag follows every answer, at once and after the SDK's initialisation; a refusal
// stays a refusal. Ads are still served after it, non-personalised, and the stored keys are as answered.
TEST_F(ConsentTest, AdapterFlagFollowsYesThenNoThenYesFromALaterScene) {
    start();
    tap("TermsYesButton");
    stepSeconds(1.0);
    EXPECT_EQ(adapterConsent(), true);
    Interstitial& inter = *manager()._inter;
    ASSERT_TRUE(inter.IsLoaded());
    EXPECT_TRUE(inter.AdView->personalised());

    ASSERT_TRUE(engine().scenes().loadSceneNow(1));
    step();
    tap("PrivacyButton");
    ASSERT_TRUE(terms()->activeSelf());
    LogCapture log;
    tap("TermsNoButton");
    EXPECT_EQ(adapterConsent(), false);
    EXPECT_EQ(engine().prefs().getInt("userConsent"), 0);
    EXPECT_EQ(engine().prefs().getInt("TermsShown"), 1);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
    // Never back to true while the SDK initialises again and reloads.
    for (int i = 0; i < 60; ++i) {
        step();
        ASSERT_EQ(adapterConsent(), false) << "frame " << i;
    }
    ASSERT_TRUE(inter.IsLoaded());
    EXPECT_FALSE(inter.AdView->personalised());
    EXPECT_FALSE(log.contains("\" personalised for unit"));
    EXPECT_TRUE(log.contains("non-personalised for unit tw-house/interstitial-primary"));
    manager().ShowInterstitial();
    step(2);
    ASSERT_EQ(showing(), "interstitial");
    EXPECT_FALSE(network().presentation()->ad->personalised());
    closeAd();
    stepSeconds(18.0);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), 1); // no splash in a later scene

    tap("PrivacyButton");
    tap("TermsYesButton");
    EXPECT_EQ(adapterConsent(), true);
    stepSeconds(1.0);
    EXPECT_EQ(adapterConsent(), true);
    EXPECT_EQ(engine().prefs().getInt("userConsent"), 1);
    EXPECT_TRUE(manager()._inter->AdView->personalised());
}

} // namespace
} // namespace tw::test
