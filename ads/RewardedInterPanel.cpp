#include "ads/RewardedInterPanel.h"

#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void RewardedInterPanel::onEnable() {
    startRoutine(StartTimer());
}

tw::Routine RewardedInterPanel::StartTimer() {
    for (;;) {
        if (i <= 0) {
            if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
                m->ShowRewardedInterStitial(Reward);
            i = 5;
            gameObject().setActive(false);
            co_return;
        }
        if (tw::TextMesh* t = msg.get())
            t->text = "Ads Starting in " + std::to_string(i) + " sec";
        co_await tw::waitRealtime(1.0f);
        i -= 1;
    }
}

void RewardedInterPanel::Nothanks() {
    i = 5;
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->ShowInterstitial();
    gameObject().setActive(false);
}

void RewardedInterPanel::registerType(tw::TypeRegistry& registry) {
    registry.add<RewardedInterPanel>("RewardedInterPanel")
        .field("msg", &RewardedInterPanel::msg)
        .property("i", &RewardedInterPanel::secondsLeft, &RewardedInterPanel::setSecondsIgnored)
        .message("Nothanks", &RewardedInterPanel::Nothanks)
        .routine("StartTimer", &RewardedInterPanel::StartTimer);
}
