/*
 * Lets a loaded full-screen ad be shown once and relays its reward and closing to the caller's
 * functions. Both show() forms go through begin(), which has the network present the ad and then
 * marks it spent. Later the network calls deliverReward() and deliverClosed() on the ad thread,
 * and these run the stored functions outside the lock.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace tw {

FullScreenAd::FullScreenAd(std::weak_ptr<LocalAdNetwork> network, AdFormat format, std::string unitId,
                           HouseAdCreative creative, bool personalised)
    : network_(std::move(network)), format_(format), unitId_(std::move(unitId)), creative_(std::move(creative)),
      personalised_(personalised) {}

bool FullScreenAd::show() {
    // The empty function makes deliverReward() a no-op for this ad.
    return begin(nullptr);
}

bool FullScreenAd::show(std::function<void(const AdReward&)> onEarned) {
    return begin(std::move(onEarned));
}

bool FullScreenAd::begin(std::function<void(const AdReward&)> onEarned) {
    auto network = network_.lock();
    if (!network) {
        Log::warning(std::string("ad not shown: the ad network is gone (") + adFormatName(format_) + ")");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (shown_) {
            Log::warning(std::string("ad not shown: this ") + adFormatName(format_) + " ad was shown already");
            return false;
        }
    }
    // The network refuses while another full-screen ad is up; only then is this one spent.
    if (!network->present(shared_from_this()))
        return false;
    std::lock_guard lock(mutex_);
    shown_ = true;
    // Stored in time although present() has already run: that call only records the ad, and a
    // reward is posted from a later step().
    onEarned_ = std::move(onEarned);
    return true;
}

bool FullScreenAd::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void FullScreenAd::setOnClosed(std::function<void()> onClosed) {
    std::lock_guard lock(mutex_);
    // Can be set before or after show(), since deliverClosed() reads it only when the closing
    // arrives.
    onClosed_ = std::move(onClosed);
}

void FullScreenAd::deliverReward(const AdReward& reward) {
    std::function<void(const AdReward&)> f;
    {
        std::lock_guard lock(mutex_);
        f = onEarned_;
    }
    if (f)
        f(reward);
}

void FullScreenAd::deliverClosed() {
    std::function<void()> f;
    {
        std::lock_guard lock(mutex_);
        f = onClosed_;
    }
    if (f)
        f();
}

} // namespace tw
