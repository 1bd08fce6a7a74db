#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"

namespace tw {

class LocalAdNetwork;

/// A banner slot on the screen for one ad unit, size and position. Once loaded it shows by itself until
/// destroyed. Loaded and load-failed handlers run on the ad thread and must only record; everything
/// else is for the main thread. A destroyed view never calls a handler again, and the result of an
/// older load() is dropped when a newer one was asked for.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<LocalAdNetwork> network, std::string unitId, AdSize size, AdPosition position);

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    int addLoadedHandler(std::function<void()> handler);
    void removeLoadedHandler(int id);
    int addLoadFailedHandler(std::function<void(const AdError&)> handler);
    void removeLoadFailedHandler(int id);

    /// Asks the network for a banner; the handlers tell how it went.
    void load(const AdRequest& request);
    /// Takes the banner off the screen for good.
    void destroy();

    bool destroyed() const;
    bool loaded() const;
    /// Loaded and not destroyed: on the screen.
    bool visible() const;
    bool personalised() const;
    HouseAdCreative creative() const;

    // Used by the network (ad thread), for the load numbered `generation`.
    void deliverLoaded(unsigned long long generation, const HouseAdCreative& creative, bool personalised);
    void deliverFailed(unsigned long long generation, const AdError& error);

private:
    std::weak_ptr<LocalAdNetwork> network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    mutable std::mutex mutex_;
    std::map<int, std::function<void()>> loadedHandlers_;
    std::map<int, std::function<void(const AdError&)>> failedHandlers_;
    int nextHandler_ = 1;
    unsigned long long generation_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool personalised_ = false;
    HouseAdCreative creative_;
};

} // namespace tw
