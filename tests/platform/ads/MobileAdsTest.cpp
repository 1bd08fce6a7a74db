/*
 * Runs the ad service against a simulated ad network, with short latencies and fixed house ads, so
 * every arrival can be predicted to the frame. The tests load an ad, step the engine past the
 * latency, then read what the callbacks left behind. Those callbacks run on the ad thread, so
 * results go into a locked inbox or atomics rather than straight into expectations. Full-screen
 * ads also suspend the engine, which a recorder script in the scene observes through its focus,
 * pause and update calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

// Focus and pause events share one list so that their relative order can be compared. The update
// count shows whether scripts still run while an ad covers the app.
class AppRecorder : public Behaviour {
public:
    std::vector<std::string> calls;
    int updates = 0;
    void update() override { ++updates; }
    void onApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "unfocus"); }
    void onApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

// What arrived from the ad thread, with the frame and whether it came off the main thread.
struct Inbox {
    // Held by the callback while it fills the fields, since it runs on another thread than the
    // test.
    std::mutex m;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    // Stays -1 until a callback has arrived.
    long long frame = -1;
    bool offMainThread = false;
    int calls = 0;
};

// Each test starts with a scene holding one recorder. At 60 frames a second the 0.1 s load latency
// is six frames and the 0.2 s initialisation latency twelve.
class MobileAdsTest : public EngineFixture {
protected:
    MobileAdsTest() : ads(MobileAds::of(engine())) {
        AdNetworkConfig c;
        c.loadLatencySeconds = 0.1;
        c.initLatencySeconds = 0.2;
        c.failingUnits = {"bad"};
        c.rewardedSeconds = 5.0f;
        // The two ads differ in title and in the personalised flag, so the title alone tells which
        // kind was served.
        c.creatives = {{"Personal", "", "Go", {}, true, {}, {}}, {"General", "", "Go", {}, false, {}, {}}};
        ads.network().setConfig(c);
        app = scene().createObject("App")->addComponent<AppRecorder>();
        step();
    }

    // The callback keeps a reference to the box, so the box must outlive the load. Call this on
    // the main thread: the thread id taken here is what the callback compares its own with.
    MobileAds::LoadDone into(Inbox& box) {
        const auto main = std::this_thread::get_id();
        Engine* e = &engine();
        return [&box, main, e](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            std::lock_guard lock(box.m);
            box.ad = ad;
            box.error = error;
            box.frame = e->time().frameCount();
            box.offMainThread = std::this_thread::get_id() != main;
            ++box.calls;
        };
    }

    // Ten frames are about 0.167 s, past the 0.1 s latency, so the callback has run before the
    // local box goes away. The result is null when the load failed.
    std::shared_ptr<FullScreenAd> loadInterstitial() {
        Inbox box;
        ads.loadInterstitial("good", AdRequest::defaultRequest(), into(box));
        step(10);
        return box.ad;
    }

    void pressClose() {
        glm::vec4 r = ads.closeButtonRect();
        // Takes the centre of the button and flips it vertically, because the rectangle counts y
        // from the top and the mouse from the bottom.
        glm::vec2 p{r.x + r.z / 2, float(engine().screen().height) - (r.y + r.w / 2)};
        engine().input().mouseButtonEvent(0, true, p);
        // The press needs a frame of its own to be seen. The release comes after it and is left
        // for the next frame, so the ad is already closed when this returns.
        step();
        engine().input().mouseButtonEvent(0, false, p);
    }

    MobileAds& ads;
    AppRecorder* app = nullptr;
};

TEST_F(MobileAdsTest, LoadsCompleteOnTheAdThreadAfterTheLatencyAndFailingUnitsFail) {
    Inbox good, bad;
    long long asked = engine().time().frameCount();
    ads.loadInterstitial("good", AdRequest::defaultRequest(), into(good));
    ads.loadRewarded("bad", AdRequest::defaultRequest(), into(bad));
    step(5); // 0.083 s: not yet
    EXPECT_EQ(good.calls, 0);
    step(2);
    ASSERT_EQ(good.calls, 1);
    EXPECT_TRUE(good.offMainThread);
    EXPECT_EQ(good.frame, asked + 6); // 0.1 s reached at the end of the sixth frame
    ASSERT_TRUE(good.ad);
    EXPECT_EQ(good.ad->format(), AdFormat::Interstitial);
    EXPECT_FALSE(good.error);
    ASSERT_EQ(bad.calls, 1);
    EXPECT_FALSE(bad.ad);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->message, "No fill.");
}

TEST_F(MobileAdsTest, InitialisationReportsEveryAdapter) {
    AdNetworkConfig c = ads.network().config();
    // Starts from the fixture's settings so the 0.2 s latency is kept and only the adapters
    // change.
    c.adapters = {{"A", true}, {"B", false}};
    ads.network().setConfig(c);
    std::mutex m;
    InitializationStatus got;
    ads.initialize([&](const InitializationStatus& s) {
        std::lock_guard lock(m);
        got = s;
    });
    // Twelve frames reach the latency; the thirteenth leaves room for the callback.
    step(13);
    std::lock_guard lock(m);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got["A"].state, AdapterStatus::State::Ready);
    EXPECT_EQ(got["B"].state, AdapterStatus::State::NotReady);
}

// Personalised ads only while the adapter's consent flag is true; ads are served either way, and the
// debug line says which kind.
TEST_F(MobileAdsTest, ConsentFlagDecidesPersonalisedOrGeneralHouseAds) {
    struct Case {
        std::optional<bool> consent;
        const char* title;
        bool personalised;
    };
    // The unset case must come first: consent stays on the adapter from one case to the next, and
    // the loop never clears it.
    const Case cases[] = {{std::nullopt, "General", false}, {true, "Personal", true}, {false, "General", false}};
    for (const Case& c : cases) {
        if (c.consent)
            ads.mediationAdapter().setHasUserConsent(*c.consent);
        // A fresh capture for each case, so a line from an earlier ad can't satisfy the check.
        LogCapture log;
        auto ad = loadInterstitial();
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->creative().title, c.title);
        EXPECT_EQ(ad->personalised(), c.personalised);
        // The quote and space before the word matter: without them "personalised for unit good"
        // would also be found inside the non-personalised line.
        EXPECT_TRUE(
            log.contains(c.personalised ? "\" personalised for unit good" : "\" non-personalised for unit good"))
            << log.lines().front();
    }
}

TEST_F(MobileAdsTest, AFullScreenAdSendsTheAppToTheBackgroundUntilClosed) {
    auto ad = loadInterstitial();
    ASSERT_TRUE(ad);
    std::atomic<int> closed{0};
    ad->setOnClosed([&] { ++closed; });
    ASSERT_TRUE(ad->show());
    EXPECT_TRUE(app->calls.empty()); // not before the end of the frame
    // Read before the covering frame, which still runs its updates; the later counts are relative
    // to this.
    int updates = app->updates;
    step();
    EXPECT_EQ(app->calls, (std::vector<std::string>{"unfocus", "pause"}));
    EXPECT_TRUE(engine().suspended());
    EXPECT_TRUE(Device::of(engine()).inBackground());
    step(30);
    // One update from the frame in which the ad was shown, none from the thirty frames under it.
    EXPECT_EQ(app->updates, updates + 1);
    EXPECT_FALSE(ad->show()); // once only
    pressClose();
    EXPECT_EQ(app->calls, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    EXPECT_FALSE(engine().suspended());
    EXPECT_EQ(closed.load(), 1);
    step();
    // The frame that handled the close ran no update, so the second one comes from this step.
    EXPECT_EQ(app->updates, updates + 2);
}

TEST_F(MobileAdsTest, RewardArrivesOnTheAdThreadAfterFiveSecondsAndNeverAfterAnEarlyClose) {
    for (bool watchToEnd : {true, false}) {
        Inbox box;
        ads.loadRewarded("good", AdRequest::defaultRequest(), into(box));
        step(10);
        ASSERT_TRUE(box.ad);
        std::atomic<int> rewards{0};
        std::atomic<bool> offMain{false};
        const auto main = std::this_thread::get_id();
        ASSERT_TRUE(box.ad->show([&](const AdReward&) {
            offMain = std::this_thread::get_id() != main;
            ++rewards;
        }));
        step(); // covers from here
        // Either 4.9 s, just short of the five-second reward, or 2 s for the early close.
        stepSeconds(watchToEnd ? 4.9 : 2.0);
        EXPECT_EQ(rewards.load(), 0);
        if (watchToEnd) {
            stepSeconds(0.2);
            EXPECT_EQ(rewards.load(), 1);
            EXPECT_TRUE(offMain.load());
        }
        pressClose();
        // After the early close this carries the clock to about 8 s, well past the moment the
        // reward would have been due.
        stepSeconds(6.0);
        EXPECT_EQ(rewards.load(), watchToEnd ? 1 : 0);
        EXPECT_FALSE(engine().suspended());
    }
}

TEST_F(MobileAdsTest, SecondFullScreenAdIsRefusedWhileOneIsUp) {
    auto a = loadInterstitial();
    auto b = loadInterstitial();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->show());
    // The refusal holds at once, though the first ad covers the app only at the end of the frame.
    // A refused ad does not count as shown, so it can still be used later.
    EXPECT_FALSE(b->show());
    EXPECT_FALSE(b->shown());
    step();
    engine().registry().findGlobals("AdNetwork"); // the automation set may be absent here
    // Closes the ad without a press on the button; the next step carries it out.
    ads.network().requestClose();
    step();
    EXPECT_TRUE(b->show());
}

TEST_F(MobileAdsTest, BannersShowOnceLoadedAndADestroyedOrSupersededLoadNeverCallsBack) {
    std::atomic<int> loaded{0}, failed{0};
    auto view = ads.createBanner("good", AdSize::banner(), AdPosition::Top);
    view->addLoadedHandler([&] { ++loaded; });
    view->addLoadFailedHandler([&](const AdError&) { ++failed; });
    view->load(AdRequest::defaultRequest());
    view->load(AdRequest::defaultRequest()); // the first result is dropped
    step(10);
    EXPECT_EQ(loaded.load(), 1);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(ads.network().visibleBanners().size(), 1u);
    view->destroy();
    EXPECT_TRUE(ads.network().visibleBanners().empty());

    auto pending = ads.createBanner("good", AdSize::mediumRectangle(), AdPosition::BottomRight);
    std::atomic<int> late{0};
    pending->addLoadedHandler([&] { ++late; });
    pending->load(AdRequest::defaultRequest());
    step();
    // One frame after the request the load is still under way, so this tests a result that falls
    // due after the banner is gone.
    pending->destroy();
    step(10);
    EXPECT_EQ(late.load(), 0);
    EXPECT_FALSE(pending->visible());

    auto bad = ads.createBanner("bad", AdSize::banner(), AdPosition::Bottom);
    bad->addLoadFailedHandler([&](const AdError&) { ++failed; });
    bad->load(AdRequest::defaultRequest());
    step(10);
    // The counter is shared with the first banner, so 1 also shows that its superseded load was
    // not reported as a failure.
    EXPECT_EQ(failed.load(), 1);
    EXPECT_FALSE(bad->visible());
}

} // namespace
} // namespace tw::test
