/*
 * Keeps one banner's load state and handlers behind a mutex, because the main thread and the ad
 * thread both use them. load() numbers each request and passes the number to the network, which
 * hands it back with the result through deliverLoaded() or deliverFailed(). A result whose number
 * is no longer current changes nothing.
 */
#include "platform/ads/BannerView.h"

#include <vector>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace tw {

BannerView::BannerView(std::weak_ptr<LocalAdNetwork> network, std::string unitId, AdSize size, AdPosition position)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(position) {}

int BannerView::addLoadedHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    loadedHandlers_[nextHandler_] = std::move(handler);
    // Both handler maps draw on this counter, so an id is never used twice within a view.
    return nextHandler_++;
}

void BannerView::removeLoadedHandler(int id) {
    std::lock_guard lock(mutex_);
    loadedHandlers_.erase(id);
}

int BannerView::addLoadFailedHandler(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(mutex_);
    failedHandlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void BannerView::removeLoadFailedHandler(int id) {
    std::lock_guard lock(mutex_);
    failedHandlers_.erase(id);
}

void BannerView::load(const AdRequest& request) {
    unsigned long long generation;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) {
            Log::warning("banner not loaded: the view was destroyed");
            return;
        }
        // A reload takes the current banner off the screen until the new result arrives, as
        // visible() needs loaded_.
        loaded_ = false;
        // After two quick calls the current number is 2, so the first result, carrying 1, is
        // dropped when it comes.
        generation = ++generation_;
    }
    auto network = network_.lock();
    if (!network) {
        Log::warning("banner not loaded: the ad network is gone");
        return;
    }
    // Needs a view owned by a shared_ptr; otherwise shared_from_this() throws. The mutex is
    // already free here.
    network->requestBanner(shared_from_this(), generation, request);
}

void BannerView::destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
    loadedHandlers_.clear();
    failedHandlers_.clear();
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

bool BannerView::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool BannerView::visible() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !destroyed_;
}

bool BannerView::personalised() const {
    std::lock_guard lock(mutex_);
    return personalised_;
}

HouseAdCreative BannerView::creative() const {
    std::lock_guard lock(mutex_);
    return creative_;
}

void BannerView::deliverLoaded(unsigned long long generation, const HouseAdCreative& creative, bool personalised) {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_ || generation != generation_)
            return;
        loaded_ = true;
        creative_ = creative;
        personalised_ = personalised;
        for (auto& [id, h] : loadedHandlers_)
            handlers.push_back(h);
    }
    // Called on copies with the mutex released, so a handler can use creative() or remove itself
    // without deadlock.
    for (auto& h : handlers)
        h();
}

void BannerView::deliverFailed(unsigned long long generation, const AdError& error) {
    std::vector<std::function<void(const AdError&)>> handlers;
    {
        std::lock_guard lock(mutex_);
        // loaded_ needs no change on failure: load() has cleared it for this generation.
        if (destroyed_ || generation != generation_)
            return;
        for (auto& [id, h] : failedHandlers_)
            handlers.push_back(h);
    }
    for (auto& h : handlers)
        h(error);
}

} // namespace tw
