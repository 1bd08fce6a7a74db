/*
 * Drives the main menu: start resets the state a finished mission may leave behind, and presses
 * then lead to other scenes, the exit panel or outside links. Presses arrive by two routes, tagged
 * objects hit by a ray in update and operations registered as messages for the scene's controls.
 * The routes are not identical: a tagged play button loads the level selection at once, while
 * PlayButtonClick shows the loading object and an interstitial and loads after a delay.
 */
#include "screens/MainMenu.h"

#include "ads/AGameUtils.h"
#include "ads/AdsManagerWrapper.h"
#include "core/Constants.h"
#include "platform/device/Device.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"
#include "screens/ScreenTap.h"

void MainMenu::clickSound() {
    menu::playOnce(*this, ButtonClickSound);
}

void MainMenu::start() {
    tw::Prefs& prefs = engine().prefs();
    // Written on every opening of the menu, unlike the two keys further down, so the chosen level
    // goes back to 1 each time.
    prefs.setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_VALUE, 1);
    // The ads manager may be absent, so each use tests Instance and the menu works without it.
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->ShowBanner(tw::AdPosition::Top, m->adaptiveSize);
    // A paused mission can leave the scale at 0, which would hold up the scaled wait in
    // LoadSelectionAfterDelay.
    engine().time().setTimeScale(1.0f);
    // These flags are static and outlive a scene change, so they are cleared by hand.
    Constants::isGamePaused = false;
    Constants::isGameOver = false;
    Constants::IsLevelCompleted = false;
    // Only a missing key gets the starting value; writing it regardless would wipe the player's
    // unlocked levels.
    if (!prefs.hasKey(Constants::PLAYER_PREF_LEVELS_UNLOCKED))
        prefs.setInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED, 1);
    if (!prefs.hasKey(Constants::PLAYER_PREF_APP_REVIEW))
        prefs.setInt(Constants::PLAYER_PREF_APP_REVIEW, 0);
    menu::setActive(Loading_, false);
}

void MainMenu::update() {
    std::optional<tw::RaycastHit> hit = ScreenTap::pressHit(HudCamera.get());
    if (!hit)
        return;
    tw::GameObject& o = hit->gameObject();
    // The tag picks the action, and one press runs at most one branch. An object with another tag
    // does nothing, not even the click sound.
    if (o.compareTag("PlayButton")) {
        clickSound();
        // Swaps the picture on the object that was hit, where the other branches use the
        // referenced button.
        menu::showSprite(&o, PlayButtonPressed);
        engine().scenes().loadScene("LevelSelectionNew");
    } else if (o.compareTag("yes")) {
        clickSound();
        menu::showSprite(YesButton, YesButtonPressed);
        tw::Device::of(engine()).quit();
    } else if (o.compareTag("no")) {
        clickSound();
        menu::showSprite(NoButton, NoButtonPressed);
        menu::setActive(PlayButton, true);
        menu::setActive(OperationsButton, true);
        menu::setActive(MoreApps, true);
        menu::setActive(ExitBackGround, false);
    } else if (o.compareTag("MoreApps")) {
        clickSound();
        menu::showSprite(MoreApps, MoreAppsButtonPressed);
        AGameUtils::moreAppsLink();
    }
}

void MainMenu::PlayButtonClick() {
    clickSound();
    // Shown before the interstitial and the wait, so the loading object is already on when the
    // delay starts.
    menu::setActive(Loading_, true);
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->ShowInterstitial();
    startRoutine(LoadSelectionAfterDelay());
}

tw::Routine MainMenu::LoadSelectionAfterDelay() {
    co_await tw::wait(2.0f);
    engine().scenes().loadScene("LevelSelectionNew");
}

void MainMenu::MoreAppsButtonClick() {
    clickSound();
    AGameUtils::moreAppsLink();
}

void MainMenu::OperationsButtonClick() {
    clickSound();
    engine().scenes().loadScene("Operations");
}

// Swaps the menu for the exit panel: the exit, play, operations and more-apps objects go off and
// ExitBackGround comes on. ExitDialogNoButton is the way back.
void MainMenu::OnExitFun() {
    menu::setActive(Exitbutton, false);
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance) {
        m->ShowInterstitial();
        m->ShowRectBanner(tw::AdPosition::BottomRight, tw::AdSize::mediumRectangle());
    }
    menu::setActive(ExitBackGround, true);
    menu::setActive(PlayButton, false);
    menu::setActive(OperationsButton, false);
    menu::setActive(MoreApps, false);
}

void MainMenu::ExitDialogYesButton() {
    clickSound();
    tw::Device::of(engine()).quit();
}

// Undoes OnExitFun step by step. An object added to one of the two must be added to the other, or
// it stays hidden or shown after the player declines.
void MainMenu::ExitDialogNoButton() {
    clickSound();
    if (AdsManagerWrapper* m = AdsManagerWrapper::Instance)
        m->HideRectBanner();
    menu::setActive(PlayButton, true);
    menu::setActive(OperationsButton, true);
    menu::setActive(MoreApps, true);
    menu::setActive(ExitBackGround, false);
    menu::setActive(Exitbutton, true);
}

void MainMenu::RateApp() {
    // The settings are loaded before STORE_APP_PAGE is read for the address; keep this order.
    AGameUtils::loadSettings();
    tw::Device::of(engine()).openUrl(AGameUtils::STORE_APP_PAGE + Constants::GAME_PACKAGE_NAME);
}

// Scene data refers to these fields and messages by the quoted names, so a renamed string cuts off
// the scenes that use it.
void MainMenu::registerType(tw::TypeRegistry& registry) {
    registry.add<MainMenu>("MainMenu")
        .field("HudCamera", &MainMenu::HudCamera)
        .field("PlayButton", &MainMenu::PlayButton)
        .field("OperationsButton", &MainMenu::OperationsButton)
        .field("MoreApps", &MainMenu::MoreApps)
        .field("Exitbutton", &MainMenu::Exitbutton)
        .field("YesButton", &MainMenu::YesButton)
        .field("NoButton", &MainMenu::NoButton)
        .field("PlayButtonPressed", &MainMenu::PlayButtonPressed)
        .field("MoreAppsButtonPressed", &MainMenu::MoreAppsButtonPressed)
        .field("YesButtonPressed", &MainMenu::YesButtonPressed)
        .field("NoButtonPressed", &MainMenu::NoButtonPressed)
        .field("ExitBackGround", &MainMenu::ExitBackGround)
        .field("Loading_", &MainMenu::Loading_)
        .field("ButtonClickSound", &MainMenu::ButtonClickSound)
        .message("PlayButtonClick", &MainMenu::PlayButtonClick)
        .message("MoreAppsButtonClick", &MainMenu::MoreAppsButtonClick)
        .message("OperationsButtonClick", &MainMenu::OperationsButtonClick)
        .message("OnExitFun", &MainMenu::OnExitFun)
        .message("ExitDialogYesButton", &MainMenu::ExitDialogYesButton)
        .message("ExitDialogNoButton", &MainMenu::ExitDialogNoButton);
}
