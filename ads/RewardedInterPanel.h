#pragma once
// The countdown panel before a rewarded interstitial: while shown, its line counts "Ads Starting in 5 sec"
// down to 1 in real time (unaffected by the time scale) and then shows the ad with the reward the ads
// manager gave it. Its decline button shows a plain interstitial instead.
#include "ads/AdsManagerWrapper.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class TextMesh;
} // namespace tw

class RewardedInterPanel : public tw::Behaviour {
public:
    tw::Ref<tw::TextMesh> msg; // the countdown line
    RewardAction Reward;       // set by the ads manager before the panel is shown

    void onEnable() override;
    /// The decline button: back to 5, a plain interstitial, and the panel hides (ending the countdown).
    void Nothanks();
    tw::Routine StartTimer();
    int secondsLeft() const { return i; }
    void setSecondsIgnored(int) {} // "i" is read-only for scene data and automation

    static void registerType(tw::TypeRegistry& registry);

private:
    int i = 5;
};
