/*
 * Turns each request for an ad into a call on one format component, and does nothing when that
 * component is absent. awake claims Instance and fills in missing ids, initialize passes the
 * consent answer to the SDK, and the SDK's report comes back through the queue to start
 * InitRoutine, which loads the first ads and then sets InitSucceded. Until that flag is set, the
 * direct show calls for full-screen ads are dropped, not kept for later. The two Handler methods
 * put a countdown panel in front of the ad and hand it the reward.
 */
#include "ads/AdsManagerWrapper.h"

#include "ads/AppOpen.h"
#include "ads/BannerAd.h"
#include "ads/Interstitial.h"
#include "ads/Rewarded.h"
#include "ads/RewardedInterPanel.h"
#include "ads/RewardedInterstitial.h"
#include "ads/UnlockCharacterPanel.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace {
// Unit ids and test devices left empty in the scene come from the deployment settings.
void fillIds(std::vector<std::string>& ids, const tw::DeploymentSettings& settings, const char* format) {
    // Ids set in the scene win; only a completely empty list is replaced, so the two sources never
    // mix within a format.
    if (ids.empty())
        ids = settings.textList(std::string("/ads/units/") + format);
}
} // namespace

tw::MobileAds& AdsManagerWrapper::sdk() const {
    return tw::MobileAds::of(engine());
}

void AdsManagerWrapper::awake() {
    // A second manager leaves before it touches Instance, the banner control or the settings. An
    // Instance that is no longer alive does not count, and the newcomer takes its place.
    if (Instance && Instance != this && Instance->alive()) {
        engine().scene().destroy(&gameObject());
        return;
    }
    Instance = this;
    BannerControl::install(this);
    if (!gameObject().transform().parent())
        engine().scene().dontDestroyOnLoad(&gameObject());
    else
        tw::Log::warning("AdsManagerWrapper: \"" + gameObject().name() +
                         "\" is not a root object; it will not survive scene loads");

    const tw::DeploymentSettings& settings = tw::Device::of(engine()).settings();
    if (_inter)
        fillIds(_inter->AdUnitID, settings, "interstitial");
    if (_rewarded)
        fillIds(_rewarded->AdUnitID, settings, "rewarded");
    if (_rewardInter)
        fillIds(_rewardInter->AdUnitID, settings, "rewardedInterstitial");
    if (_banner)
        fillIds(_banner->AdUnitID, settings, "banner");
    if (_rectBanner)
        fillIds(_rectBanner->AdUnitID, settings, "rectBanner");
    if (_appOpen)
        fillIds(_appOpen->AdUnitID, settings, "appOpen");
    if (testDeviceIds.empty())
        testDeviceIds = settings.textList("/ads/testDevices");

    const tw::ScreenInfo& screen = engine().screen();
    int widthDp = int(float(screen.width) / tw::AdSize::pixelsPerDp(screen.height));
    adaptiveSize = tw::AdSize::anchoredAdaptiveLandscape(widthDp);
}

void AdsManagerWrapper::onDestroy() {
    // A duplicate turned away by awake also ends here; the test keeps it from clearing the live
    // manager's Instance.
    if (Instance == this)
        Instance = nullptr;
    BannerControl::uninstall(this);
}

void AdsManagerWrapper::update() {
    queue_->drain();
}

void AdsManagerWrapper::initialize(bool agree) {
    Log("Init Called");
    ConsentAnswer = agree;
    // The answer takes effect at once: nothing is requested as personalised after a refusal, not even
    // in the moment before the SDK reports its initialisation.
    sdk().mediationAdapter().setHasUserConsent(agree);
    if (!agree)
        dropPersonalisedAds();
    tw::Ref<AdsManagerWrapper> self(this);
    // The call-back shares ownership of the queue but not of the manager, so a report that arrives
    // after the manager is destroyed still has a valid queue to post to.
    auto queue = queue_;
    sdk().initialize([queue, self](const tw::InitializationStatus& status) {
        queue->post([self, status] {
            if (AdsManagerWrapper* s = self.get())
                s->OnInitComplete(status);
        });
    });
    if (!testDeviceIds.empty())
        sdk().setRequestConfiguration({testDeviceIds});
}

void AdsManagerWrapper::dropPersonalisedAds() {
    // Puts a format that holds a personalised ad back to idle at its first id. Clearing AdLoading
    // matters for app-open, which InitRoutine loads only while that flag is false; the rewarded
    // interstitial is not loaded there and waits for its next request.
    auto drop = [](auto* format) {
        if (format && format->AdView && format->AdView->personalised()) {
            format->AdView = nullptr;
            format->AdLoading = false;
            format->AdCount = 0;
        }
    };
    drop(_inter.get());
    drop(_rewarded.get());
    drop(_rewardInter.get());
    drop(_appOpen.get());
}

void AdsManagerWrapper::OnInitComplete(const tw::InitializationStatus& status) {
    for (const auto& [name, adapter] : status) {
        if (adapter.state == tw::AdapterStatus::State::NotReady)
            tw::Log::debug("Adapter: " + name + " not ready.");
        else
            tw::Log::debug("Adapter: " + name + " is initialized.");
    }
    startRoutine(InitRoutine());
}

// Requests are spaced out: interstitial at once, rewarded after 0.2 s, app-open after 0.4 s.
// InitSucceded follows the last request without waiting for an ad to arrive, so a show call may
// still find nothing loaded.
tw::Routine AdsManagerWrapper::InitRoutine() {
    Log("Init Success");
    // Read from the member, so if initialize ran again in the meantime the latest answer counts.
    sdk().mediationAdapter().setHasUserConsent(ConsentAnswer);
    if (Interstitial* i = _inter.get())
        i->LoadAd();
    co_await tw::wait(0.2f);
    if (Rewarded* r = _rewarded.get())
        r->LoadAd();
    co_await tw::wait(0.2f);
    // AdLoading stays true while a loaded ad waits to be shown, so initialising again keeps that
    // ad instead of replacing it.
    if (AppOpen* a = _appOpen.get(); a && !a->AdLoading)
        a->LoadAd();
    InitSucceded = true;
}

void AdsManagerWrapper::ShowInterstitial() {
    if (InitSucceded && _inter)
        _inter->ShowAd();
}

void AdsManagerWrapper::ShowRewardedVideo(RewardAction reward) {
    if (InitSucceded && _rewarded)
        _rewarded->ShowAd(std::move(reward));
}

void AdsManagerWrapper::ShowRewardedInterStitial(RewardAction reward) {
    if (InitSucceded && _rewardInter)
        _rewardInter->ShowAd(std::move(reward));
}

void AdsManagerWrapper::ShowBanner(tw::AdPosition position, tw::AdSize size) {
    if (_banner)
        _banner->ShowAd(position, size);
}

void AdsManagerWrapper::ShowRectBanner(tw::AdPosition position, tw::AdSize size) {
    if (InitSucceded && _rectBanner)
        _rectBanner->ShowAd(position, size);
}

void AdsManagerWrapper::HideBanner() {
    if (InitSucceded && _banner)
        _banner->HideAd();
}

void AdsManagerWrapper::HideRectBanner() {
    if (InitSucceded && _rectBanner)
        _rectBanner->HideAd();
}

void AdsManagerWrapper::ShowAppOpen() {
    if (!InitSucceded)
        return;
    if (_appOpen)
        _appOpen->ShowAd();
    AdShown = true;
}

bool AdsManagerWrapper::IsInterstitialAvailable() const {
    return InitSucceded && _inter && _inter->IsLoaded();
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    return InitSucceded && _rewarded && _rewarded->IsLoaded();
}

// A loaded rewarded interstitial opens the countdown panel; otherwise one is requested for a later
// call, a plain interstitial is tried now, and this call's reward is never run.
void AdsManagerWrapper::ShowRewardedInterStitialHandler(RewardAction reward) {
    RewardedInterstitial* ri = _rewardInter.get();
    if (ri && ri->IsLoaded()) {
        if (RewardedInterPanel* p = RewardPanel.get()) {
            // The reward goes in first because activating the panel starts its countdown through
            // onEnable.
            p->Reward = std::move(reward);
            p->gameObject().setActive(true);
        }
        return;
    }
    if (ri && !ri->AdLoading)
        ri->LoadAd();
    ShowInterstitial();
}

void AdsManagerWrapper::ShowRewardedHandler(RewardAction reward) {
    RewardedInterstitial* ri = _rewardInter.get();
    if (ri && ri->IsLoaded()) {
        if (UnlockCharacterPanel* p = UnlockPanel.get()) {
            p->Reward = std::move(reward);
            p->gameObject().setActive(true);
        }
        return;
    }
    // Nothing is shown in this case and the reward is discarded; the request only prepares for a
    // later call.
    if (ri && !ri->AdLoading)
        ri->LoadAd();
}

void AdsManagerWrapper::Log(const std::string& text) {
    tw::Log::debug(text);
    if (tw::TextMesh* t = _log.get())
        t->text = text;
}

void AdsManagerWrapper::registerType(tw::TypeRegistry& registry) {
    // adaptiveSize is not among the fields: awake computes it from the current screen.
    registry.add<AdsManagerWrapper>("AdsManagerWrapper")
        .field("_inter", &AdsManagerWrapper::_inter)
        .field("_rewarded", &AdsManagerWrapper::_rewarded)
        .field("_banner", &AdsManagerWrapper::_banner)
        .field("_rectBanner", &AdsManagerWrapper::_rectBanner)
        .field("_appOpen", &AdsManagerWrapper::_appOpen)
        .field("_rewardInter", &AdsManagerWrapper::_rewardInter)
        .field("RewardPanel", &AdsManagerWrapper::RewardPanel)
        .field("UnlockPanel", &AdsManagerWrapper::UnlockPanel)
        .field("InitSucceded", &AdsManagerWrapper::InitSucceded)
        .field("AdShown", &AdsManagerWrapper::AdShown)
        .field("testDeviceIds", &AdsManagerWrapper::testDeviceIds)
        .field("_log", &AdsManagerWrapper::_log)
        .field("ConsentAnswer", &AdsManagerWrapper::ConsentAnswer)
        .message("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
        .message("HideBanner", &AdsManagerWrapper::HideBanner)
        .message("HideRectBanner", &AdsManagerWrapper::HideRectBanner)
        .message("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
        .message("initialize", &AdsManagerWrapper::initialize)
        .routine("InitRoutine", &AdsManagerWrapper::InitRoutine);
}
