/*
 * Paints a two-button prompt directly through the GUI and passes presses on to subscribers. The
 * constructor finds the pictures and centres the dialog; Draw then paints it and tests both
 * buttons in every pass, and a press goes through raise to that button's handlers. Both handler
 * maps take their ids from one counter.
 */
#include "screens/RateUsDialog.h"

#include "controls/Utils.h"
#include "platform/render/gui/Gui.h"
#include "platform/scene/Engine.h"

namespace {
// Hover shares the normal picture, so only holding the button down changes its look.
std::shared_ptr<tw::GuiSkin> buttonSkin(const char* normal, const char* pressed) {
    auto skin = std::make_shared<tw::GuiSkin>();
    skin->name = normal;
    skin->button.normal.background = tw::Texture::find(normal);
    skin->button.hover.background = skin->button.normal.background;
    skin->button.active.background = tw::Texture::find(pressed);
    return skin;
}

int screenW() {
    return tw::Engine::current().screen().width;
}
int screenH() {
    return tw::Engine::current().screen().height;
}
} // namespace

// The current engine must exist before construction, because its screen size is read here to
// centre the dialog.
RateUsDialog::RateUsDialog()
    : dialog(tw::Texture::find("rateus_dialog")), bg_transparent(tw::Texture::find("bg_transparent")),
      button_sure(buttonSkin("rateus_button_sure", "rateus_button_sure_pressed")),
      button_notNow(buttonSkin("rateus_button_not_now", "rateus_button_not_now_pressed")) {
    float w = Utils::getX(float(dialog.width));
    float h = Utils::getY(float(dialog.height));
    rect = {float(screenW() / 2) - w / 2.0f, float(screenH() / 2) - h / 2.0f, w, h};
}

// The position is a fraction of the screen and the size comes from the pressed picture. On an 800
// x 480 screen the buttons start at x 210 and 450, both at y 305.
tw::Rect RateUsDialog::buttonRect(float fx, const tw::GuiSkin& skin) {
    const tw::Texture& bg = skin.button.active.background;
    return {float(screenW()) * fx, float(screenH()) * 0.6354167f, Utils::getX(float(bg.width)),
            Utils::getY(float(bg.height))};
}

tw::Rect RateUsDialog::sureButtonRect() const {
    return buttonRect(0.2625f, *button_sure);
}

tw::Rect RateUsDialog::laterButtonRect() const {
    return buttonRect(0.5625f, *button_notNow);
}

// Handlers run in order of subscription, since ids rise and the map sorts by them; empty ones are
// skipped. Because of the copy, a handler removed by an earlier one still runs for this press.
void RateUsDialog::raise(const std::map<int, OnClickEvent>& event) {
    auto handlers = event; // a handler may unsubscribe itself
    for (auto& [id, h] : handlers)
        if (h)
            h();
}

void RateUsDialog::Draw() {
    if (!isShown)
        return;
    tw::Gui::drawTexture({0, 0, float(screenW()), float(screenH())}, bg_transparent);
    tw::Gui::drawTexture(rect, dialog);
    tw::Gui::setSkin(button_sure);
    if (tw::Gui::button(sureButtonRect(), ""))
        raise(RateUs_Button_Sure_OnClick);
    tw::Gui::setSkin(button_notNow);
    if (tw::Gui::button(laterButtonRect(), ""))
        raise(RateUs_Button_Later_OnClick);
}

// Ids start at 1 and are unique across both buttons, so an id from subscribeLater erases nothing
// here.
int RateUsDialog::subscribeSure(OnClickEvent handler) {
    RateUs_Button_Sure_OnClick[++nextId_] = std::move(handler);
    return nextId_;
}

void RateUsDialog::unsubscribeSure(int id) {
    RateUs_Button_Sure_OnClick.erase(id);
}

int RateUsDialog::subscribeLater(OnClickEvent handler) {
    RateUs_Button_Later_OnClick[++nextId_] = std::move(handler);
    return nextId_;
}

void RateUsDialog::unsubscribeLater(int id) {
    RateUs_Button_Later_OnClick.erase(id);
}
