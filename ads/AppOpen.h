#pragma once
// The app-open format of the ads manager. Besides ShowAppOpen, it shows itself when the app returns to
// the foreground more than 30 s (UTC wall clock) after the delay was last restarted, unless the pause
// came from one of our own full-screen ads.
#include <chrono>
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

class AppOpen : public tw::Behaviour {
public:
    /// When the app-open delay was last restarted (UTC).
    static inline std::chrono::system_clock::time_point Time1ForAds{};
    static constexpr double kResumeDelaySeconds = 30.0;

    std::shared_ptr<tw::FullScreenAd> AdView;
    std::vector<std::string> AdUnitID;
    int AdCount = 0;
    bool AdLoading = false;
    bool Consent = true;

    void awake() override;
    void onApplicationPause(bool paused) override;
    void LoadAd();
    void ShowAd();
    bool IsLoaded() const { return AdView != nullptr; }
    void setLoadedIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    void OnLoadComplete(std::shared_ptr<tw::FullScreenAd> ad, std::optional<tw::AdError> error);
};
