#pragma once
// What both countdown panels share: while shown, the panel's line counts "Ads Starting in 5 sec" down to 1
// in real time (unaffected by the time scale), one step a second, and then the panel asks for its ad with
// the reward the ads manager gave it, goes back to 5 and hides. Hiding the panel (its decline button, or
// anyone else) ends the countdown. Each panel says which ad ends the count and what its decline shows.
#include "ads/AdsManagerWrapper.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
class TextMesh;
} // namespace tw

class CountdownPanel : public tw::Behaviour {
public:
    tw::Ref<tw::TextMesh> msg; // the countdown line
    RewardAction Reward;       // set by the ads manager before the panel is shown

    void onEnable() override;
    /// The decline button: back to 5, the panel's decline ad (if it has one), and the panel hides (ending the
    /// countdown).
    void Nothanks();
    tw::Routine StartTimer();
    int secondsLeft() const { return i; }
    void setSecondsIgnored(int) {} // "i" is read-only for scene data and automation

protected:
    CountdownPanel() = default;

    /// The ad at the end of the count, through `manager`, with Reward.
    virtual void showAd(AdsManagerWrapper& manager) = 0;
    /// The ad a decline shows instead; none by default.
    virtual void showDeclineAd(AdsManagerWrapper&) {}

    /// Registers a panel type with the fields, messages and routines both panels share.
    template <class Panel> static void registerPanel(tw::TypeRegistry& registry, const char* typeName) {
        registry.add<Panel>(typeName)
            .field("msg", &Panel::msg)
            .property("i", static_cast<int (Panel::*)() const>(&CountdownPanel::secondsLeft),
                      static_cast<void (Panel::*)(int)>(&CountdownPanel::setSecondsIgnored))
            .message("Nothanks", &Panel::Nothanks)
            .routine("StartTimer", &Panel::StartTimer);
    }

private:
    int i = 5; // seconds left; 5 at construction and after every end of the countdown
};
