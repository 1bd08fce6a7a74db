#pragma once
// The interstitial format of the ads manager: keeps one loaded full-screen ad, walks its unit ids in order
// when a load fails (resting after the last until the next show), and loads anew after every show.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
class FullScreenAd;
} // namespace tw

class Interstitial : public tw::Behaviour {
public:
    std::shared_ptr<tw::FullScreenAd> AdView; // the loaded ad; none when nothing is loaded
    std::vector<std::string> AdUnitID;        // in order of preference
    int AdCount = 0;                          // index of the id being tried
    bool AdLoading = false;                   // a load is in progress, or an ad waits to be shown
    bool Consent = true;                      // kept for the scene data; not used

    void LoadAd();
    /// Shows the loaded ad after a moment of real time, then loads the next one.
    void ShowAd();
    tw::Routine ShowAdRoutine();
    bool IsLoaded() const { return AdView != nullptr; }
    /// "AdLoaded" is read-only for scene data and automation; writing it does nothing.
    void setLoadedIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error);
};
