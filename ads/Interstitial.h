#pragma once
// The interstitial format of the ads manager: keeps one loaded full-screen ad, walks its unit ids in order
// when a load fails (resting after the last until the next show), and loads anew after every show.
#include "ads/FullScreenFormat.h"

namespace tw {
class TypeRegistry;
} // namespace tw

class Interstitial : public FullScreenFormat {
public:
    Interstitial() : FullScreenFormat("Interstitial", true) {}

    /// Shows the loaded ad after a moment of real time, then loads the next one.
    void ShowAd();
    tw::Routine ShowAdRoutine();

    static void registerType(tw::TypeRegistry& registry);

protected:
    void requestAd(tw::MobileAds& sdk, const std::string& unitId, const tw::AdRequest& request, LoadDone done) override;
};
