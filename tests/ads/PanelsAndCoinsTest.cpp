/*
 * Exercises the two reward panels, the coin counter and the ads tied to menu layers against a
 * simulated ad network. A handler on the manager opens a panel, the panel counts down from five,
 * and then either an ad is shown or the player declines. Tests advance the clock by hand and read
 * the outcome from the showing ad, the panel text, the stored coins or the visible banners. The
 * manager has to be initialised before its handlers are used, and a rewarded interstitial has to
 * be loaded before its panel will open.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ads/ADreward.h"
#include "ads/AdsManagerWrapper.h"
#include "ads/BannerAd.h"
#include "ads/RewardedInterPanel.h"
#include "ads/RewardedInterstitial.h"
#include "ads/UnlockCharacterPanel.h"
#include "platform/ads/MobileAds.h"
#include "platform/render/text/TextMesh.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class PanelsAndCoinsTest : public MenuFixture {
protected:
    // A missing label becomes "(none)", so a broken reference fails the text comparison instead of
    // dereferencing null.
    std::string message(const Ref<TextMesh>& m) { return m ? m->text : "(none)"; }
    // Loads a rewarded interstitial so the handlers open the panels.
    void loadRewardedInterstitial() {
        // Called for its side effect: the query starts a load when no ad is ready, and the half
        // second lets that load finish. The assertion below returns from this helper only, so the
        // test body carries on even if it fails.
        manager()._rewardInter->IsAdAvailable();
        stepSeconds(0.5);
        ASSERT_TRUE(manager()._rewardInter->IsLoaded());
    }
};

// The countdown runs in real time (also with the game halted), shows 5, 4, 3, 2, 1 and then the ad; the
// reward runs once the ad reports it.
TEST_F(PanelsAndCoinsTest, RewardPanelCountsDownInRealTimeThenShowsTheRewardedInterstitial) {
    initialise();
    loadRewardedInterstitial();
    // Halts game time before the panel opens, so a countdown driven by scaled time would never
    // leave 5.
    engine().time().setTimeScale(0.0f);
    int rewards = 0;
    manager().ShowRewardedInterStitialHandler([&] { ++rewards; });
    RewardedInterPanel& panel = *manager().RewardPanel;
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    // Read before any step, because opening the panel must write the first text at once.
    std::vector<std::string> seen{message(panel.msg)};
    for (int s = 0; s < 4; ++s) {
        stepSeconds(1.0);
        seen.push_back(message(panel.msg));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ads Starting in 5 sec", "Ads Starting in 4 sec", "Ads Starting in 3 sec",
                                              "Ads Starting in 2 sec", "Ads Starting in 1 sec"}));
    // Four seconds have passed and the text says 1, so the last second must still run before an ad
    // may appear.
    EXPECT_EQ(showing(), "");
    // The extra 0.05 carries the total to 5.05 seconds, safely past the end of the count.
    stepSeconds(1.05);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The counter is already back at its start value while the panel is closed, ready for the next
    // opening.
    EXPECT_EQ(panel.secondsLeft(), 5);
    EXPECT_EQ(showing(), "rewardedInterstitial");
    stepSeconds(5.1);
    closeAd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(PanelsAndCoinsTest, DecliningShowsAPlainInterstitialOrNothingAndReopeningCountsFromFive) {
    initialise();
    loadRewardedInterstitial();
    int rewards = 0;
    manager().ShowRewardedInterStitialHandler([&] { ++rewards; });
    RewardedInterPanel& inter = *manager().RewardPanel;
    stepSeconds(2.0);
    // Declines with about three seconds left. This panel offers a plain interstitial instead,
    // which needs a couple of frames to appear.
    inter.Nothanks();
    EXPECT_FALSE(inter.gameObject().activeSelf());
    step(2);
    EXPECT_EQ(showing(), "interstitial");
    closeAd();

    // This handler opens the other panel, whose refusal shows no ad at all.
    manager().ShowRewardedHandler([&] { ++rewards; });
    UnlockCharacterPanel& unlock = *manager().UnlockPanel;
    ASSERT_TRUE(unlock.gameObject().activeSelf());
    stepSeconds(3.0);
    unlock.Nothanks();
    stepSeconds(1.0);
    EXPECT_EQ(showing(), "");
    manager().ShowRewardedHandler([&] { ++rewards; });
    // The first count was left after three seconds. Reopening has to start at 5 again, not at the
    // 2 that remained, and two seconds later the text must read 3, which also rules out two counts
    // running together.
    EXPECT_EQ(message(unlock.msg), "Ads Starting in 5 sec");
    stepSeconds(2.0);
    EXPECT_EQ(message(unlock.msg), "Ads Starting in 3 sec");
    unlock.Nothanks();
    // Eight seconds outlast a whole count, so a countdown that survived the closing would have run
    // out by now.
    stepSeconds(8.0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(PanelsAndCoinsTest, WithoutALoadedRewardedInterstitialTheHandlerLoadsOneAndShowsAnInterstitial) {
    initialise();
    manager().ShowRewardedInterStitialHandler([] {});
    EXPECT_FALSE(manager().RewardPanel->gameObject().activeSelf());
    // Checked before any step, while the load that the handler started is still under way.
    EXPECT_TRUE(manager()._rewardInter->AdLoading);
    step(2);
    EXPECT_EQ(showing(), "interstitial");
}

// A completed rewarded video adds exactly 100 coins to the stored total; an early close adds none.
TEST_F(PanelsAndCoinsTest, CoinsGrowByOneHundredPerCompletedVideoOnly) {
    // Stored before the display exists, so the first text has to come from the saved total.
    engine().prefs().setInt("coins", 40);
    initialise();
    build(R"({"objects": [{"name": "CoinDisplay", "prefab": "CoinDisplay"}]})");
    step();
    ADreward& coins = *scene().find("CoinDisplay")->getComponent<ADreward>();
    EXPECT_EQ(coins.coin_value, 40);
    EXPECT_EQ(message(coins.coins), "Coin : 40");

    coins.Updatecoinbyad();
    step();
    stepSeconds(1.0);
    // Only one second of the video has run, so closing it must leave the total at 40.
    closeAd(); // early
    EXPECT_EQ(engine().prefs().getInt("coins"), 40);
    stepSeconds(1.0);

    coins.Updatecoinbyad();
    step();
    // After 5.5 seconds the video counts as completed: 40 + 100 = 140 must appear in the store,
    // the field and the text alike.
    stepSeconds(5.5);
    closeAd();
    EXPECT_EQ(engine().prefs().getInt("coins"), 140);
    EXPECT_EQ(coins.coin_value, 140);
    EXPECT_EQ(message(coins.coins), "Coin : 140");
}

// A total at the top of the range stays there instead of wrapping to a negative; a damaged negative one
// shows as none.
TEST_F(PanelsAndCoinsTest, CoinsHoldAtTheTopOfTheRange) {
    engine().prefs().setInt("coins", -7);
    initialise();
    build(R"({"objects": [{"name": "CoinDisplay", "prefab": "CoinDisplay"}]})");
    step();
    ADreward& coins = *scene().find("CoinDisplay")->getComponent<ADreward>();
    EXPECT_EQ(message(coins.coins), "Coin : 0");

    // The store is changed behind the component's back, so the award must start from the stored
    // total and not from the value on display. Adding 100 to INT_MAX - 50 would overflow by 50,
    // and the sum is held at INT_MAX.
    engine().prefs().setInt("coins", INT_MAX - 50);
    coins.Updatecoin();
    EXPECT_EQ(engine().prefs().getInt("coins"), INT_MAX);
    EXPECT_EQ(message(coins.coins), "Coin : " + std::to_string(INT_MAX));
}

TEST_F(PanelsAndCoinsTest, LayerAdsLeaveNoBannerBehindWhenTheLayerHides) {
    initialise();
    build(R"({"objects": [
        {"name": "IntLayer", "active": false, "components": [{"type": "OnEventAd", "adType": "Int"}]},
        {"name": "RectLayer", "active": false, "components": [{"type": "OnEventAd", "adType": "RectBanner"}]},
        {"name": "MenuLayer", "active": false, "components": [{"type": "onenabledisable"}]}]})");
    // The layers start inactive, so they are looked up with findAny and kept as pointers for
    // switching on and off.
    GameObject* intLayer = scene().findAny("IntLayer");
    GameObject* rectLayer = scene().findAny("RectLayer");
    GameObject* menuLayer = scene().findAny("MenuLayer");

    intLayer->setActive(true);
    step(2);
    EXPECT_EQ(showing(), "interstitial");
    closeAd();
    intLayer->setActive(false);
    EXPECT_TRUE(network().visibleBanners().empty());

    // Showing this layer requests a medium banner, and the half second gives it time to load
    // before its state is read.
    rectLayer->setActive(true);
    stepSeconds(0.5);
    EXPECT_TRUE(manager()._rectBanner->IsShowing());
    EXPECT_EQ(manager()._rectBanner->AdView->position(), AdPosition::BottomLeft);
    rectLayer->setActive(false);
    EXPECT_FALSE(manager()._rectBanner->IsShowing());

    // The menu layer takes down both banners, also a medium rectangle someone else showed.
    manager().ShowRectBanner(AdPosition::BottomRight, AdSize::mediumRectangle());
    menuLayer->setActive(true);
    step(2);
    closeAd(); // its interstitial
    // Both banners must be up before the layer is hidden, otherwise the empty list at the end
    // would prove nothing.
    stepSeconds(0.5);
    EXPECT_TRUE(manager()._banner->IsShowing());
    EXPECT_TRUE(manager()._rectBanner->IsShowing());
    menuLayer->setActive(false);
    EXPECT_TRUE(network().visibleBanners().empty());
}

} // namespace
} // namespace tw::test
