#pragma once
// A self-drawn rate prompt, for a scene or component that wants a drawn dialog instead of a scene layer
// (no screen of the game creates one). The owner calls Draw() in every GUI pass; the rate and later
// buttons raise events for the owner to handle, and the dialog does not hide itself.
//
// Pictures: the dialog ("Dialogs/Dialog_Rateus"), the dimming ("bg_transparent") and the two button skins
// ("GUISkins/RateUs/Button_Sure", "GUISkins/RateUs/Button_NotNow") are the sprites rateus_dialog,
// bg_transparent, rateus_button_sure(_pressed) and rateus_button_not_now(_pressed).
#include <functional>
#include <map>
#include <memory>

#include "platform/render/gui/GuiSkin.h"
#include "platform/render/gui/Rect.h"
#include "platform/render/sprites/Texture.h"

class RateUsDialog {
public:
    using OnClickEvent = std::function<void()>;

    RateUsDialog();

    bool isShown = false;

    void Show() { isShown = true; }
    void Hide() { isShown = false; }
    /// Draws the dialog while shown; call it from the owner's onGui.
    void Draw();

    int subscribeSure(OnClickEvent handler);
    void unsubscribeSure(int id);
    int subscribeLater(OnClickEvent handler);
    void unsubscribeLater(int id);

    const tw::Rect& dialogRect() const { return rect; }
    /// Where the rate and later buttons are drawn (top-left corner and size), GUI pixels.
    tw::Rect sureButtonRect() const;
    tw::Rect laterButtonRect() const;

private:
    static tw::Rect buttonRect(float fx, const tw::GuiSkin& skin);
    static void raise(const std::map<int, OnClickEvent>& event);

    tw::Texture dialog;
    tw::Texture bg_transparent;
    std::shared_ptr<tw::GuiSkin> button_sure;
    std::shared_ptr<tw::GuiSkin> button_notNow;
    tw::Rect rect;
    std::map<int, OnClickEvent> RateUs_Button_Sure_OnClick;
    std::map<int, OnClickEvent> RateUs_Button_Later_OnClick;
    int nextId_ = 0;
};
