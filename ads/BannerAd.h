#pragma once
// A banner format of the ads manager (it serves twice: the plain banner and the medium rectangle). A show
// while a banner is loading or on the screen is ignored, so a new position or size takes effect only
// after a hide. A hide that arrives while the banner still loads removes it as soon as it loads. Here
// AdLoading means a banner is loading or on the screen.
#include <memory>

#include "ads/AdUnitWalk.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
class TypeRegistry;
class BannerView;
struct AdError;

template <> struct EnumNames<AdPosition> {
    static constexpr std::array<const char*, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                      "BottomLeft", "BottomRight", "Center"};
};
} // namespace tw

class BannerAd : public AdUnitWalk {
public:
    BannerAd() : AdUnitWalk("BannerAd") {}

    std::shared_ptr<tw::BannerView> AdView;
    tw::AdSize BannerSize = tw::AdSize::smartBanner();
    tw::AdPosition BannerPos = tw::AdPosition::Top;
    bool AdHideCalled = false; // a hide arrived
    bool TopBanner = false;    // kept for the scene data; not used

    void onDestroy() override;
    void ShowAd(tw::AdPosition position, tw::AdSize size);
    void HideAd();
    /// Replaces any banner view with a new one for AdUnitID[AdCount] and loads it; it shows once loaded.
    void LoadAd() override;
    /// On the screen now.
    bool IsShowing() const;
    void setShowingIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnLoaded(const std::shared_ptr<tw::BannerView>& view);
    void OnLoadFailed(const std::shared_ptr<tw::BannerView>& view, const tw::AdError& error);
    void unsubscribe();
    void destroyView();

    int loadedHandler_ = 0;
    int failedHandler_ = 0;
};
