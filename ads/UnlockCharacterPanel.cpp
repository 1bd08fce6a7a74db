#include "ads/UnlockCharacterPanel.h"

#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void UnlockCharacterPanel::onEnable() {
    startRoutine(StartTimer());
}

tw::Routine UnlockCharacterPanel::StartTimer() {
    for (;;) {
        if (i <= 0) {
            if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
                m->ShowRewardedVideo(Reward);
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

void UnlockCharacterPanel::Nothanks() {
    i = 5;
    gameObject().setActive(false);
}

void UnlockCharacterPanel::registerType(tw::TypeRegistry& registry) {
    registry.add<UnlockCharacterPanel>("UnlockCharacterPanel")
        .field("msg", &UnlockCharacterPanel::msg)
        .property("i", &UnlockCharacterPanel::secondsLeft, &UnlockCharacterPanel::setSecondsIgnored)
        .message("Nothanks", &UnlockCharacterPanel::Nothanks)
        .routine("StartTimer", &UnlockCharacterPanel::StartTimer);
}
