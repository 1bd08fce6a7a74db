/*
 * Decides the outcome of each ad request when it is made and posts it to the worker, due one
 * latency later. Full-screen ads go from present() to step(), which takes the single presentation
 * from waiting to covering to gone and posts its reward and closing on the way. Banners are held
 * weakly and pruned when the visible ones are listed. This state has no lock, so the methods
 * belong on the main thread; the posted tasks work on captured copies and pointers and leave the
 * network's own members alone.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tw {

namespace {
// Served when the settings list no creative that fits: a general card for any format.
HouseAdCreative fallbackCreative() {
    HouseAdCreative c;
    c.title = "Tidewatch";
    c.text = "Ten missions on the open sea.";
    c.action = "Play now";
    return c;
}

// An empty format list means the creative fits every format.
bool serves(const HouseAdCreative& c, AdFormat f) {
    return c.formats.empty() || std::find(c.formats.begin(), c.formats.end(), f) != c.formats.end();
}
} // namespace

// The seed is read from config_ because the parameter has been moved from; this relies on config_
// being declared before random_.
LocalAdNetwork::LocalAdNetwork(AdNetworkConfig config)
    : config_(std::move(config)), adapter_("HouseAdsMediation"), random_(config_.seed) {}

void LocalAdNetwork::setConfig(AdNetworkConfig config) {
    config_ = std::move(config);
    // Restarts the random sequence, so equal settings and requests lead to the same choices again.
    random_.setSeed(config_.seed);
}

void LocalAdNetwork::initialize(InitDone done) {
    InitializationStatus status;
    // The status is built now, so a later setConfig() does not alter it. Of two adapters with the
    // same name, the later one wins.
    for (const auto& a : config_.adapters)
        status[a.name] = {a.ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                          a.ready ? "Ready" : "Not ready"};
    worker_.post(now() + config_.initLatencySeconds, [done = std::move(done), status] {
        if (done)
            done(status);
    });
}

bool LocalAdNetwork::failing(const std::string& unitId) const {
    auto in = [&unitId](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), unitId) != v.end(); };
    return in(config_.failingUnits) || in(extraFailing_) || in(scriptedFailing_);
}

LocalAdNetwork::Decision LocalAdNetwork::decide(AdFormat format, const std::string& unitId) {
    Decision d;
    const char* kind = adFormatName(format);
    // The order matters for repeatable runs: a random value is drawn for the fill only when the id
    // is usable and fill is below 1. With fill 0.25, a draw of 0.2 goes on to pick a creative and
    // 0.3 fails.
    if (unitId.empty()) {
        d.error = {AdError::kInvalidRequest, "Invalid ad unit id."};
    } else if (failing(unitId)) {
        d.error = {AdError::kNoFill, "No fill."};
    } else if (config_.fill < 1.0f && random_.value() >= config_.fill) {
        d.error = {AdError::kNoFill, "No fill."};
    } else {
        bool personalised = adapter_.personalisationAllowed();
        // The first pass takes only creatives that match the consent flag. If consent is given but
        // no personalised one fits, the second pass accepts general ones; without consent a
        // personalised creative is never a candidate.
        std::vector<const HouseAdCreative*> fits;
        for (const auto& c : config_.creatives)
            if (serves(c, format) && c.personalised == personalised)
                fits.push_back(&c);
        if (fits.empty() && personalised)
            for (const auto& c : config_.creatives)
                if (serves(c, format) && !c.personalised)
                    fits.push_back(&c);
        // With no candidate the built-in card is used, so a request that gets this far always has
        // a creative.
        HouseAdCreative chosen = fits.empty() ? fallbackCreative() : *fits[size_t(random_.range(0, int(fits.size())))];
        // Both must hold: a general creative served with consent still counts as general.
        d.personalised = personalised && chosen.personalised;
        d.creative = chosen;
    }
    if (d.creative) {
        ++(d.personalised ? servedPersonalised_ : servedGeneral_);
        lastServed_ = std::string(kind) + " \"" + d.creative->title + "\" " +
                      (d.personalised ? "personalised" : "non-personalised");
        Log::debug("Ad network: served " + lastServed_ + " for unit " + unitId);
    } else {
        lastServed_ = std::string(kind) + " failed: " + d.error.message;
        Log::debug("Ad network: " + std::string(kind) + " unit \"" + unitId + "\" failed: " + d.error.message);
    }
    return d;
}

void LocalAdNetwork::requestFullScreen(AdFormat format, const std::string& unitId, const AdRequest&, LoadDone done) {
    Decision d = decide(format, unitId);
    std::shared_ptr<FullScreenAd> ad;
    if (d.creative)
        ad = std::make_shared<FullScreenAd>(weak_from_this(), format, unitId, *d.creative, d.personalised);
    std::optional<AdError> error;
    if (!ad)
        error = d.error;
    // Exactly one of ad and error is set. Both were settled above, so a consent change during the
    // latency does not affect this ad.
    worker_.post(now() + config_.loadLatencySeconds, [done = std::move(done), ad, error] {
        if (done)
            done(ad, error);
    });
}

void LocalAdNetwork::requestBanner(const std::shared_ptr<BannerView>& view, unsigned long long generation,
                                   const AdRequest&) {
    track(view);
    Decision d = decide(AdFormat::Banner, view->unitId());
    // A weak pointer, so a pending load does not keep a discarded view alive; its result is then
    // simply dropped.
    std::weak_ptr<BannerView> weak = view;
    worker_.post(now() + config_.loadLatencySeconds, [weak, generation, d] {
        auto v = weak.lock();
        if (!v)
            return;
        if (d.creative)
            v->deliverLoaded(generation, *d.creative, d.personalised);
        else
            v->deliverFailed(generation, d.error);
    });
}

void LocalAdNetwork::track(const std::shared_ptr<BannerView>& view) {
    // A view comes here on each load(); a second entry would make visibleBanners() return it
    // twice.
    for (auto& w : banners_)
        if (w.lock() == view)
            return;
    banners_.push_back(view);
}

std::vector<std::shared_ptr<BannerView>> LocalAdNetwork::visibleBanners() {
    std::vector<std::shared_ptr<BannerView>> out;
    // Destroyed views can go for good, since destroy() is never undone. Views still loading or
    // failed stay listed and are skipped below.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](const std::weak_ptr<BannerView>& w) {
                                      auto v = w.lock();
                                      return !v || v->destroyed();
                                  }),
                   banners_.end());
    for (auto& w : banners_)
        if (auto v = w.lock(); v && v->visible())
            out.push_back(v);
    return out;
}

bool LocalAdNetwork::present(std::shared_ptr<FullScreenAd> ad) {
    // Set from the moment of presenting, before the ad covers, so a second ad in the same frame is
    // refused too.
    if (presentation_) {
        Log::warning(std::string("ad not shown: another full-screen ad is up (") + adFormatName(ad->format()) + ")");
        return false;
    }
    Presentation p;
    p.ad = std::move(ad);
    presentation_ = std::move(p);
    // Read through presentation_ because ad has been moved from.
    Log::debug(std::string("Ad network: showing ") + adFormatName(presentation_->ad->format()) + " \"" +
               presentation_->ad->creative().title + "\" " +
               (presentation_->ad->personalised() ? "personalised" : "non-personalised"));
    return true;
}

void LocalAdNetwork::requestClose() {
    if (presentation_)
        presentation_->closeRequested = true;
}

double LocalAdNetwork::watchedSeconds() const {
    if (!presentation_ || !presentation_->covering)
        return 0.0;
    return now() - presentation_->startedAt;
}

LocalAdNetwork::Transition LocalAdNetwork::step(double time) {
    // An earlier time leaves the clock alone: step(5) after step(7) keeps 7.
    now_ = std::max(now_, time);
    if (!presentation_)
        return Transition::None;
    Presentation& p = *presentation_;
    if (!p.covering) {
        // The ad covers the app from the end of the frame that showed it; a close asked for in that same
        // frame still lets it cover once, as a real ad activity would open and close.
        p.covering = true;
        p.startedAt = now_;
        return Transition::Covered;
    }
    AdFormat f = p.ad->format();
    bool rewarded = f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
    // The slack absorbs rounding in summed frame times: 29.9999999995 s counts as 30. rewardSent
    // limits the reward to one per presentation.
    if (rewarded && !p.rewardSent && now_ - p.startedAt + 1e-9 >= double(config_.rewardedSeconds)) {
        p.rewardSent = true;
        Log::debug(std::string("Ad network: ") + adFormatName(f) + " watched to the end, reward earned");
        std::shared_ptr<FullScreenAd> ad = p.ad;
        worker_.post(now_, [ad] { ad->deliverReward(AdReward{}); });
    }
    // Tested after the reward, so when both fall in one step the reward is posted first. The two
    // tasks have equal due times, and the worker keeps their order.
    if (p.closeRequested) {
        Log::debug(std::string("Ad network: ") + adFormatName(f) + " closed after " +
                   std::to_string(now_ - p.startedAt) + " s" + (rewarded && !p.rewardSent ? ", no reward" : ""));
        // The task needs its own shared pointer, since the reset below drops the one held by the
        // presentation. p dangles after that reset, so the log line and this copy come first.
        std::shared_ptr<FullScreenAd> ad = p.ad;
        worker_.post(now_, [ad] { ad->deliverClosed(); });
        presentation_.reset();
        return Transition::Uncovered;
    }
    return Transition::None;
}

} // namespace tw
