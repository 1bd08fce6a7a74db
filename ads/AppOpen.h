#pragma once
// The app-open format of the ads manager. Besides ShowAppOpen, it shows itself when the app returns to
// the foreground more than 30 s (UTC wall clock) after the delay was last restarted, unless the pause
// came from one of our own full-screen ads.
#include <chrono>

#include "ads/FullScreenFormat.h"

namespace tw {
class TypeRegistry;
} // namespace tw

class AppOpen : public FullScreenFormat {
public:
    /// When the app-open delay was last restarted (UTC).
    static inline std::chrono::system_clock::time_point Time1ForAds{};
    static constexpr double kResumeDelaySeconds = 30.0;

    AppOpen() : FullScreenFormat("AppOpen", false) {}

    void awake() override;
    void onApplicationPause(bool paused) override;
    void ShowAd();

    static void registerType(tw::TypeRegistry& registry);

protected:
    void requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) override;
};
