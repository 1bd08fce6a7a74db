#pragma once
// The main menu: play, more apps and exit, a top banner, and the exit confirmation with a medium-rectangle
// ad. At start it makes sure the progress keys exist before the mission selection reads them. Presses on
// colliders tagged "PlayButton", "yes", "no" and "MoreApps" (ray through HudCamera) are handled here; the
// other controls call the public operations. The back key (Escape) opens the exit dialog through the
// desktop bindings, as the exit button does. The Operations button opens the "Operations" screen.
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class Camera;
} // namespace tw

class MainMenu : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HudCamera;
    tw::ObjectRef PlayButton;
    tw::ObjectRef OperationsButton;
    tw::ObjectRef MoreApps;
    tw::ObjectRef Exitbutton;
    tw::ObjectRef YesButton;
    tw::ObjectRef NoButton;
    tw::SpriteRef PlayButtonPressed;
    tw::SpriteRef MoreAppsButtonPressed;
    tw::SpriteRef YesButtonPressed;
    tw::SpriteRef NoButtonPressed;
    tw::ObjectRef ExitBackGround;
    tw::ObjectRef Loading_;
    tw::AudioClipRef ButtonClickSound;

    void start() override;
    void update() override;

    void PlayButtonClick();
    void MoreAppsButtonClick();
    void OperationsButtonClick();
    /// The exit button: interstitial, medium rectangle at the bottom right, the confirmation.
    void OnExitFun();
    void ExitDialogYesButton();
    void ExitDialogNoButton();
    tw::Routine LoadSelectionAfterDelay();

    static void registerType(tw::TypeRegistry& registry);

private:
    void RateApp();
    void clickSound();
};
