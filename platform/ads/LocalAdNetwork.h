#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/AdapterStatus.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MediationAdapter.h"
#include "platform/core/Random.h"

namespace tw {

/// The ad network behind the SDK interface: it serves house ads drawn by the game. Its settings decide
/// the fill, which unit ids always fail and how long requests take, so the fallback walk over unit ids
/// can be watched and tested. Decisions are made on the main thread when a request is made (and logged
/// there, saying whether the ad is personalised); completions, rewards and closings are delivered on the
/// ad thread (AdWorker) after the configured latency.
///
/// Personalised house ads are served only while the mediation adapter's user-consent flag is true;
/// otherwise the network serves its general, non-personalised creatives. Ads are served either way.
class LocalAdNetwork : public std::enable_shared_from_this<LocalAdNetwork> {
public:
    using InitDone = std::function<void(const InitializationStatus&)>;
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    explicit LocalAdNetwork(AdNetworkConfig config);

    const AdNetworkConfig& config() const { return config_; }
    void setConfig(AdNetworkConfig config);
    /// Unit ids that fail in addition to the configured ones (automation, tests).
    void setExtraFailingUnits(std::vector<std::string> units) { extraFailing_ = std::move(units); }
    /// Unit ids an automation script makes fail (the AdNetwork.failingUnits global), besides both above.
    void setScriptedFailingUnits(std::vector<std::string> units) { scriptedFailing_ = std::move(units); }
    MediationAdapter& adapter() { return adapter_; }
    AdWorker& worker() { return worker_; }

    /// The network's clock (the engine's unscaled seconds), read on the main thread when a request is
    /// made; without a clock function, the time last given to setNow() or step().
    double now() const { return clock_ ? clock_() : now_; }
    void setNow(double seconds) { now_ = seconds; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void initialize(InitDone done);
    void requestFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request, LoadDone done);
    void requestBanner(const std::shared_ptr<BannerView>& view, unsigned long long generation,
                       const AdRequest& request);

    // Full-screen presentation (main thread).
    struct Presentation {
        std::shared_ptr<FullScreenAd> ad;
        double startedAt = 0.0; // when it began to cover the screen
        bool covering = false;  // the app is in the background behind it
        bool rewardSent = false;
        bool closeRequested = false;
    };
    /// Puts the ad on the screen at the end of this frame; false while another one is up.
    bool present(std::shared_ptr<FullScreenAd> ad);
    const std::optional<Presentation>& presentation() const { return presentation_; }
    /// The close button of the ad that is up (nothing when none is).
    void requestClose();
    /// Seconds the ad that is up has been watched.
    double watchedSeconds() const;

    /// What step() did to the app.
    enum class Transition { None, Covered, Uncovered };
    /// Advances the presentation to `now`: starts covering, reports the reward once the rewarded video
    /// has played `rewardedSeconds`, closes when asked. Call once a frame on the main thread.
    Transition step(double now);

    /// Banners on the screen now, in the order they were created.
    std::vector<std::shared_ptr<BannerView>> visibleBanners();
    void track(const std::shared_ptr<BannerView>& view);

    /// The last decision, for the debug line and automation: "interstitial \"Title\" personalised", "no fill".
    const std::string& lastServed() const { return lastServed_; }
    /// Ads served so far as personalised and as general (non-personalised) ones.
    int servedPersonalised() const { return servedPersonalised_; }
    int servedGeneral() const { return servedGeneral_; }

private:
    struct Decision {
        std::optional<HouseAdCreative> creative;
        bool personalised = false;
        AdError error;
    };
    Decision decide(AdFormat format, const std::string& unitId);
    bool failing(const std::string& unitId) const;

    AdNetworkConfig config_;
    std::vector<std::string> extraFailing_;
    std::vector<std::string> scriptedFailing_;
    MediationAdapter adapter_;
    Random random_;
    double now_ = 0.0;
    std::function<double()> clock_;
    std::optional<Presentation> presentation_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::string lastServed_;
    int servedPersonalised_ = 0;
    int servedGeneral_ = 0;
    AdWorker worker_; // last: its thread stops first
};

} // namespace tw
