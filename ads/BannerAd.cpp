/*
 * Keeps at most one banner view and replaces it for each unit id it tries. ShowAd stores size and
 * position and restarts the walk; LoadAd creates the view and adds two handlers, whose reports
 * reach OnLoaded or OnLoadFailed through the manager's queue. AdLoading stays true after a
 * successful load, which is what makes ShowAd ignore further calls until HideAd or an exhausted
 * walk clears it.
 */
#include "ads/BannerAd.h"

#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

void BannerAd::onDestroy() {
    destroyView();
}

void BannerAd::ShowAd(tw::AdPosition position, tw::AdSize size) {
    if (AdLoading)
        return;
    BannerSize = size;
    BannerPos = position;
    AdHideCalled = false;
    restartWalk();
}

void BannerAd::unsubscribe() {
    if (!AdView)
        return;
    if (loadedHandler_)
        AdView->removeLoadedHandler(loadedHandler_);
    if (failedHandler_)
        AdView->removeLoadFailedHandler(failedHandler_);
    loadedHandler_ = failedHandler_ = 0;
}

void BannerAd::destroyView() {
    if (!AdView)
        return;
    // The handlers come off while the view still exists, and their ids return to 0, which stands
    // for no handler.
    unsubscribe();
    AdView->destroy();
    AdView = nullptr;
}

void BannerAd::LoadAd() {
    AdsManagerWrapper* m = beginLoad();
    if (!m)
        return;
    AdLoading = true;
    destroyView();
    AdView = m->sdk().createBanner(unitId(), BannerSize, BannerPos);
    // The handlers are stored with the view, so they hold it weakly: a shared pointer there could
    // keep the view alive through itself. A report whose view is gone is dropped.
    std::weak_ptr<tw::BannerView> weak = AdView;
    loadedHandler_ = AdView->addLoadedHandler(onMainThread(*m, this, [weak](BannerAd& s) {
        if (auto v = weak.lock())
            s.OnLoaded(v);
    }));
    failedHandler_ = AdView->addLoadFailedHandler(onMainThread(*m, this, [weak](BannerAd& s, const tw::AdError& error) {
        if (auto v = weak.lock())
            s.OnLoadFailed(v, error);
    }));
    AdView->load(tw::AdRequest::defaultRequest());
}

void BannerAd::OnLoaded(const std::shared_ptr<tw::BannerView>& view) {
    if (view != AdView)
        return; // a report from a view that was replaced meanwhile
    if (AdHideCalled) {
        AdLoading = false;
        destroyView();
    }
}

void BannerAd::OnLoadFailed(const std::shared_ptr<tw::BannerView>& view, const tw::AdError& error) {
    if (view != AdView)
        return;
    tw::Log::debug("banner failed Loading ID Number" + std::to_string(AdCount) + " " + error.message);
    // When this returns true, LoadAd may already have replaced AdView and failedHandler_, so
    // neither may be touched afterwards. With two ids, a failure at index 0 takes that path and
    // one at index 1 enters this block.
    if (!loadNextUnit()) {
        // The walk rests: this view's failure reports end here.
        if (failedHandler_)
            AdView->removeLoadFailedHandler(failedHandler_);
        failedHandler_ = 0;
    }
}

void BannerAd::HideAd() {
    AdHideCalled = true;
    // Lets the next ShowAd through; AdCount can stay as it is because restartWalk() resets it.
    AdLoading = false;
    destroyView();
}

bool BannerAd::IsShowing() const {
    return AdView && AdView->visible();
}

void BannerAd::registerType(tw::TypeRegistry& registry) {
    registry.add<BannerAd>("BannerAd")
        .field("AdUnitID", &BannerAd::AdUnitID)
        .field("AdCount", &BannerAd::AdCount)
        .field("AdLoading", &BannerAd::AdLoading)
        .field("Consent", &BannerAd::Consent)
        .field("BannerPos", &BannerAd::BannerPos)
        .field("AdHideCalled", &BannerAd::AdHideCalled)
        .field("TopBanner", &BannerAd::TopBanner)
        .property("Showing", &BannerAd::IsShowing, &BannerAd::setShowingIgnored)
        .message("HideAd", &BannerAd::HideAd);
}
