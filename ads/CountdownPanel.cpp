/*
 * Runs the countdown as a routine started on each enable; both ways out, a finished count or a
 * decline, reset the count and hide the panel.
 */
#include "ads/CountdownPanel.h"

#include <string>

#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"

void CountdownPanel::onEnable() {
    startRoutine(StartTimer());
}

tw::Routine CountdownPanel::StartTimer() {
    for (;;) {
        // Tested before the text is written, so the line never shows 0: five waits, then the ad.
        if (i <= 0) {
            if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
                showAd(*m);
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

void CountdownPanel::Nothanks() {
    i = 5;
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        showDeclineAd(*m);
    gameObject().setActive(false);
}
