#include <gtest/gtest.h>

#include <thread>

#include "ads/AdsManagerWrapper.h"
#include "ads/AppOpen.h"
#include "ads/BannerAd.h"
#include "ads/Interstitial.h"
#include "ads/Rewarded.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class AdsManagerTest : public MenuFixture {};

// Two failing ids then a working one: the third loads. All failing: the walk rests at id 0, idle, and the
// next show starts it again from the first id without showing anything.
TEST_F(AdsManagerTest, UnitIdWalkFallsBackThenRestsAndRestartsOnTheNextShow) {
    Interstitial& inter = *manager()._inter;
    inter.AdUnitID = {"fail-a", "fail-b", "works"};
    network().setExtraFailingUnits({"fail-a", "fail-b"});
    LogCapture log;
    initialise();
    ASSERT_TRUE(inter.IsLoaded());
    EXPECT_EQ(inter.AdView->unitId(), "works");
    EXPECT_EQ(inter.AdCount, 2);
    EXPECT_TRUE(inter.AdLoading); // loaded and waiting to be shown
    EXPECT_TRUE(log.contains("interstitial failed Loading ID Number0No fill."));
    EXPECT_TRUE(log.contains("interstitial failed Loading ID Number1No fill."));

    network().setExtraFailingUnits({"fail-a", "fail-b", "works"});
    manager().ShowInterstitial();
    step(2);
    EXPECT_EQ(showing(), "interstitial");
    closeAd();
    stepSeconds(1.0); // the reload walks all three and fails
    EXPECT_FALSE(inter.IsLoaded());
    EXPECT_FALSE(inter.AdLoading);
    EXPECT_EQ(inter.AdCount, 0);

    log.clear();
    manager().ShowInterstitial();
    step(2);
    EXPECT_EQ(showing(), "");
    EXPECT_TRUE(inter.AdLoading);
    EXPECT_EQ(log.count("interstitial Loading ID Number0"), 1);
    stepSeconds(1.0);
    EXPECT_FALSE(inter.AdLoading);
    EXPECT_EQ(inter.AdCount, 0);
    EXPECT_EQ(log.count("interstitial Loading ID Number2"), 1);
}

TEST_F(AdsManagerTest, EveryShowButThePlainBannerWaitsForInitialisation) {
    AdsManagerWrapper& m = manager();
    m.ShowInterstitial();
    m.ShowRectBanner(AdPosition::BottomRight, AdSize::mediumRectangle());
    m.ShowBanner(AdPosition::Top, m.adaptiveSize);
    stepSeconds(0.5);
    EXPECT_EQ(showing(), "");
    EXPECT_FALSE(m._rectBanner->IsShowing());
    EXPECT_TRUE(m._banner->IsShowing());
    EXPECT_FALSE(m.IsInterstitialAvailable());
    // 1280 x 720: 640 dp wide, so the adaptive banner is 640 x 50 dp.
    EXPECT_EQ(m.adaptiveSize, (AdSize{640, 50, AdSize::Kind::AnchoredAdaptive}));
}

// The app-open delay counts UTC wall-clock time; being away 10 s shows nothing, 31 s shows the ad and
// restarts the delay, and the return from one of our own full-screen ads never shows one.
TEST_F(AdsManagerTest, AppOpenOnResumeAfterMoreThanThirtySecondsOnly) {
    initialise();
    AppOpen& open = *manager()._appOpen;
    ASSERT_TRUE(open.IsLoaded());
    Device& device = Device::of(engine());
    AppOpen::Time1ForAds = device.utcNow();

    device.enterBackground();
    device.enterForeground(10.0);
    step(2);
    EXPECT_EQ(showing(), "");

    device.enterBackground();
    device.enterForeground(21.0); // 31 s since the mark
    step();
    EXPECT_EQ(showing(), "appOpen");
    EXPECT_NEAR(std::chrono::duration<double>(device.utcNow() - AppOpen::Time1ForAds).count(), 1.0 / 60.0, 0.02);
    closeAd();
    EXPECT_EQ(showing(), ""); // its own return is inside the new 30 s
    stepSeconds(1.0);
    EXPECT_TRUE(open.IsLoaded()); // loaded anew after the show
}

// The interstitial's short wait before it shows counts real time: a halted game (time scale 0, as at the
// end of a mission) still gets its ad.
TEST_F(AdsManagerTest, InterstitialShowsWhileTheGameIsHalted) {
    initialise();
    engine().time().setTimeScale(0.0f);
    manager().ShowInterstitial();
    step(2);
    EXPECT_EQ(showing(), "interstitial");
}

TEST_F(AdsManagerTest, ReturnFromOurOwnFullScreenAdShowsNoAppOpen) {
    initialise();
    AppOpen::Time1ForAds = Device::of(engine()).utcNow() - std::chrono::hours(1);
    manager().ShowInterstitial();
    step(2);
    EXPECT_EQ(showing(), "interstitial");
    EXPECT_TRUE(manager().AdShown);
    stepSeconds(40.0); // watched for a long time: the wall clock moves on
    closeAd();
    step(2);
    EXPECT_EQ(showing(), "");
    EXPECT_FALSE(manager().AdShown);
}

TEST_F(AdsManagerTest, BannerShowWhileUpIsIgnoredAndHideWhileLoadingRemovesIt) {
    initialise();
    AdsManagerWrapper& m = manager();
    BannerAd& banner = *m._banner;
    m.ShowBanner(AdPosition::Top, m.adaptiveSize);
    stepSeconds(0.3);
    ASSERT_TRUE(banner.IsShowing());
    m.ShowBanner(AdPosition::Bottom, AdSize::banner());
    stepSeconds(0.3);
    EXPECT_EQ(banner.AdView->position(), AdPosition::Top);
    m.HideBanner();
    EXPECT_TRUE(network().visibleBanners().empty());
    m.ShowBanner(AdPosition::Bottom, AdSize::banner());
    stepSeconds(0.3);
    ASSERT_TRUE(banner.IsShowing());
    EXPECT_EQ(banner.AdView->position(), AdPosition::Bottom);
    m.HideBanner();

    // A hide while the banner still loads: it never shows.
    m.ShowRectBanner(AdPosition::BottomRight, AdSize::mediumRectangle());
    step();
    m.HideRectBanner();
    stepSeconds(0.5);
    EXPECT_FALSE(m._rectBanner->IsShowing());
    EXPECT_TRUE(network().visibleBanners().empty());
    EXPECT_FALSE(m._rectBanner->AdLoading);
}

// The reward runs on the main thread in the first frame after the SDK's report (which, with the app
// covered until the ad closes, is the frame after the close) and never after an early close.
TEST_F(AdsManagerTest, RewardRunsOnTheMainThreadInTheNextFrameAndNeverAfterAnEarlyClose) {
    initialise();
    const auto main = std::this_thread::get_id();
    for (bool toTheEnd : {true, false}) {
        int rewards = 0;
        long long rewardFrame = -1;
        bool onMain = false;
        ASSERT_TRUE(manager().IsRewardedVideoAvailable());
        manager().ShowRewardedVideo([&] {
            ++rewards;
            rewardFrame = engine().time().frameCount();
            onMain = std::this_thread::get_id() == main;
        });
        step();
        EXPECT_EQ(showing(), "rewarded");
        stepSeconds(toTheEnd ? 5.5 : 2.0);
        EXPECT_EQ(rewards, 0);
        network().requestClose();
        step(); // the close; the app comes back at its end
        long long closed = engine().time().frameCount();
        step(3);
        EXPECT_EQ(rewards, toTheEnd ? 1 : 0);
        if (toTheEnd) {
            EXPECT_EQ(rewardFrame, closed + 1);
            EXPECT_TRUE(onMain);
        }
        stepSeconds(1.0);
    }
}

TEST_F(AdsManagerTest, OneManagerPerRunSurvivesSceneLoadsAndACopyRemovesItself) {
    AdsManagerWrapper& first = manager();
    build(R"({"objects": [{"name": "AdsManager", "prefab": "AdsManager"}]})", "second.json");
    step();
    EXPECT_EQ(AdsManagerWrapper::Instance, &first);
    int managers = 0;
    for (auto& o : scene().objects())
        if (o->getComponent<AdsManagerWrapper>() && !o->destroyPending())
            ++managers;
    EXPECT_EQ(managers, 1);
    ASSERT_TRUE(engine().scenes().loadSceneFileNow(contentPath("scenes/sandbox.json"), "sandbox"));
    EXPECT_EQ(AdsManagerWrapper::Instance, &first);
    EXPECT_TRUE(first.gameObject().persistent());
}

} // namespace
} // namespace tw::test
