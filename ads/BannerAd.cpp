#include "ads/BannerAd.h"

#include "ads/AdsManagerWrapper.h"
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
    AdCount = 0;
    LoadAd();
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
    unsubscribe();
    AdView->destroy();
    AdView = nullptr;
}

void BannerAd::LoadAd() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m) {
        tw::Log::debug("BannerAd: no ads manager; nothing loaded");
        return;
    }
    if (AdCount < 0 || AdCount >= int(AdUnitID.size())) {
        tw::Log::warning("BannerAd: no ad unit id at index " + std::to_string(AdCount));
        AdLoading = false;
        AdCount = 0;
        return;
    }
    AdLoading = true;
    destroyView();
    AdView = m->sdk().createBanner(AdUnitID[size_t(AdCount)], BannerSize, BannerPos);
    tw::Ref<BannerAd> self(this);
    auto queue = m->queue();
    std::weak_ptr<tw::BannerView> weak = AdView;
    loadedHandler_ = AdView->addLoadedHandler([queue, self, weak] {
        queue->post([self, weak] {
            auto v = weak.lock();
            if (BannerAd* s = self.get(); s && v)
                s->OnLoaded(v);
        });
    });
    failedHandler_ = AdView->addLoadFailedHandler([queue, self, weak](const tw::AdError& error) {
        queue->post([self, weak, error] {
            auto v = weak.lock();
            if (BannerAd* s = self.get(); s && v)
                s->OnLoadFailed(v, error);
        });
    });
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
    if (AdCount < int(AdUnitID.size()) - 1) {
        ++AdCount;
        LoadAd();
    } else {
        if (failedHandler_)
            AdView->removeLoadFailedHandler(failedHandler_);
        failedHandler_ = 0;
        AdLoading = false;
        AdCount = 0;
    }
}

void BannerAd::HideAd() {
    AdHideCalled = true;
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
