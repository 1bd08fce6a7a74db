#pragma once
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdapterStatus.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/MediationAdapter.h"
#include "platform/fwd.h"
#include "platform/scene/EngineService.h"

namespace tw {

/// The advertising SDK as the game sees it: initialisation with a status per adapter, the request
/// configuration, loads of interstitial, rewarded, rewarded-interstitial and app-open ads, banner views,
/// and the mediation adapter's consent flag. An engine service (`MobileAds::of(engine)`), served by the
/// LocalAdNetwork it owns, whose settings come from <content>/config/adnetwork.json (or the file named by
/// TIDEWATCH_AD_NETWORK).
///
/// Every completion call-back runs on the ad thread, as a real SDK's does: it must only record. Calls
/// into the SDK are for the main thread.
///
/// A full-screen ad that is shown covers the app from the end of that frame: the app loses focus and is
/// paused (onApplicationFocus(false), onApplicationPause(true)) and the engine is suspended until the ad
/// is closed, when it is resumed and gets onApplicationPause(false), onApplicationFocus(true). The ad's
/// close button (top right) takes a mouse press or a touch; automation presses it with
/// `set AdNetwork.close true`.
class MobileAds : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Ads; }
    using InitDone = LocalAdNetwork::InitDone;
    using LoadDone = LocalAdNetwork::LoadDone;
    enum class Orientation { Landscape, Portrait };

    explicit MobileAds(Engine& engine);
    ~MobileAds() override;

    static MobileAds& of(Engine& engine);

    /// Starts the SDK; `done` reports every adapter's state (on the ad thread).
    void initialize(InitDone done);
    bool initialized() const { return initialized_; }
    void setRequestConfiguration(RequestConfiguration configuration);
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    void loadInterstitial(const std::string& unitId, const AdRequest& request, LoadDone done);
    void loadRewarded(const std::string& unitId, const AdRequest& request, LoadDone done);
    void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadDone done);
    void loadAppOpen(const std::string& unitId, Orientation orientation, const AdRequest& request, LoadDone done);
    /// A banner view for this unit, size and position; it shows once loaded, until destroyed.
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);

    MediationAdapter& mediationAdapter() { return network_->adapter(); }
    LocalAdNetwork& network() { return *network_; }

    /// The close button of the full-screen ad that is up, in GUI pixels (origin top-left).
    glm::vec4 closeButtonRect() const;

    void frameEnd() override;
    void suspendedFrame() override;
    void guiBegin() override;
    void guiEnd() override;

private:
    void step();
    void paint();
    void publishState();

    Engine* engine_;
    std::shared_ptr<LocalAdNetwork> network_;
    RequestConfiguration requestConfiguration_;
    bool initialized_ = false;
    long long paintedFrame_ = -1;
};

/// Registers the "AdNetwork" global set for automation scripts:
///   AdNetwork.close (set true: presses the close button of the full-screen ad that is up),
///   AdNetwork.showing (read: the format of the full-screen ad up, "" when none),
///   AdNetwork.watched (read: seconds it has been up), AdNetwork.banners (read: the banners on the
///   screen, "320x50@top,300x250@bottomRight"), AdNetwork.lastServed (read: the last decision,
///   "interstitial \"Title\" non-personalised"), AdNetwork.consent (read: the adapter's consent flag,
///   -1 unset, 0 refused, 1 given), AdNetwork.servedPersonalised and AdNetwork.servedGeneral (read: how
///   many ads of each kind were served), AdNetwork.failingUnits (set: unit ids that fail besides the
///   configured ones).
void registerAdNetwork(TypeRegistry& registry);

} // namespace tw
