#pragma once
// The one entry point through which menus, levels and panels show advertising. It wraps the ad SDK
// (platform/ads) behind six format components (the banner kind serves twice), each keeping its own loaded
// ad and walking its list of unit ids when a load fails. One live manager per run, reached through the
// static Instance; its object survives scene loads, and a manager created while another lives destroys
// its own object.
//
// Threads: the SDK reports on its own thread. Its call-backs only post to the manager's queue, which the
// manager drains on the main thread at the start of its update, so every report takes effect in the next
// frame; rewards are a flag the format turns into the caller's action in its own update.
//
// Consent: initialize(agree) keeps the player's answer, and the mediation adapter's user-consent flag is
// set to that answer (true only after "Yes"): at once, and again when the SDK's initialisation completes.
// A later answer (the privacy button of a later scene) calls initialize again and the flag follows it;
// on a refusal, full-screen ads that were loaded personalised are dropped and loaded anew. Ads are
// requested either way: the network serves non-personalised ads without consent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BannerControl.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdapterStatus.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class TextMesh;
class MobileAds;
} // namespace tw

class Interstitial;
class Rewarded;
class RewardedInterstitial;
class BannerAd;
class AppOpen;
class RewardedInterPanel;
class UnlockCharacterPanel;

/// A parameterless action the caller supplies; it runs on the main thread once the reward is earned.
using RewardAction = std::function<void()>;

class AdsManagerWrapper : public tw::Behaviour, public BannerControl {
public:
    /// The single live manager, or null.
    static inline AdsManagerWrapper* Instance = nullptr;

    tw::Ref<Interstitial> _inter;
    tw::Ref<Rewarded> _rewarded;
    tw::Ref<BannerAd> _banner;     // the plain banner
    tw::Ref<BannerAd> _rectBanner; // the medium rectangle
    tw::Ref<AppOpen> _appOpen;
    tw::Ref<RewardedInterstitial> _rewardInter;
    tw::Ref<RewardedInterPanel> RewardPanel;   // countdown before a rewarded interstitial
    tw::Ref<UnlockCharacterPanel> UnlockPanel; // countdown before a rewarded video
    bool InitSucceded = false;                 // the SDK is initialised and the first ads were requested
    bool AdShown = false; // one of our full-screen ads has just been shown (its resume is not a return)
    std::vector<std::string> testDeviceIds;
    /// The landscape anchored adaptive banner for the full screen width, computed at creation.
    tw::AdSize adaptiveSize = tw::AdSize::banner();
    tw::Ref<tw::TextMesh> _log; // optional on-screen log line
    /// The consent answer the last initialize() was given.
    bool ConsentAnswer = false;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void initialize(bool agree);
    void ShowInterstitial();
    void ShowRewardedVideo(RewardAction reward);
    void ShowRewardedInterStitial(RewardAction reward);
    void ShowBanner(tw::AdPosition position, tw::AdSize size);
    void ShowRectBanner(tw::AdPosition position, tw::AdSize size);
    void HideBanner() override;
    void HideRectBanner();
    void ShowAppOpen();
    bool IsInterstitialAvailable() const;
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedInterStitialHandler(RewardAction reward);
    void ShowRewardedHandler(RewardAction reward);
    /// Shows `text` on the on-screen log line (when there is one); also a debug line.
    void Log(const std::string& text);

    /// The initialisation routine: started when the SDK reports completion.
    tw::Routine InitRoutine();

    /// Runs `work` on the main thread at the start of the manager's next update; callable from any thread.
    void post(std::function<void()> work) { queue_->post(std::move(work)); }
    /// The queue itself, for call-backs that may outlive the manager.
    std::shared_ptr<tw::MainThreadQueue> queue() const { return queue_; }
    tw::MobileAds& sdk() const;

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnInitComplete(const tw::InitializationStatus& status);
    void dropPersonalisedAds();

    std::shared_ptr<tw::MainThreadQueue> queue_ = std::make_shared<tw::MainThreadQueue>();
};
