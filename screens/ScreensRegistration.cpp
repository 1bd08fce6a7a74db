/*
 * Gathers the registration of the screen components in one call, handing the same registry to each
 * type's static registerType. Those functions supply the type's name and whatever fields,
 * properties and messages it exposes, so this list needs no change when a component gains a field.
 * A new component type needs its header included above and a call below.
 */
#include "screens/ScreensRegistration.h"

#include "screens/AppPaused.h"
#include "screens/AppReviewLayerScript.h"
#include "screens/ButtonMessage.h"
#include "screens/ButtonShineHandler.h"
#include "screens/ChangeMissionScript.h"
#include "screens/CrosshairStyle.h"
#include "screens/Demo.h"
#include "screens/GameOverDialog.h"
#include "screens/GameOverReason.h"
#include "screens/GamePauseDialog.h"
#include "screens/HelpButtonScript.h"
#include "screens/LeftHandedHud.h"
#include "screens/LevelCompleteLayerScript.h"
#include "screens/LevelsBackgroundSmoothMovement.h"
#include "screens/LinkFailureNote.h"
#include "screens/LoadingScript.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuScript.h"
#include "screens/MainMenuSubmarineMovement.h"
#include "screens/MainMenuVehicles.h"
#include "screens/MissionButtonPressed.h"
#include "screens/ControlsCard.h"
#include "screens/MissionSummary.h"
#include "screens/OperationsScreen.h"
#include "screens/PauseOrGameOverLayerScript.h"
#include "screens/PauseScript.h"
#include "screens/ScreenShotScript.h"
#include "screens/SetFPS.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsStep.h"

// RateUsDialog and ScreenTap have no place in this list: the first is a plain object its owner
// creates and draws, the second only static helpers.
void registerScreens(tw::TypeRegistry& registry) {
    ButtonMessage::registerType(registry);
    LoadingScript::registerType(registry);
    MainMenu::registerType(registry);
    MainMenuScript::registerType(registry);
    ChangeMissionScript::registerType(registry);
    AppReviewLayerScript::registerType(registry);
    // The mission scene's start button and in-level layers.
    MissionButtonPressed::registerType(registry);
    PauseScript::registerType(registry);
    HelpButtonScript::registerType(registry);
    PauseOrGameOverLayerScript::registerType(registry);
    LevelCompleteLayerScript::registerType(registry);
    GameOverDialog::registerType(registry);
    GamePauseDialog::registerType(registry);
    ControlsCard::registerType(registry);
    MissionSummary::registerType(registry);
    OperationsScreen::registerType(registry);
    // These two work as a pair: SettingsStep searches its parents for a SettingsPanel and calls it
    // directly, so a settings row needs both types.
    SettingsPanel::registerType(registry);
    SettingsStep::registerType(registry);
    GameOverReason::registerType(registry);
    LinkFailureNote::registerType(registry);
    // Menu dressing and app-wide helpers.
    LevelsBackgroundSmoothMovement::registerType(registry);
    MainMenuVehicles::registerType(registry);
    MainMenuSubmarineMovement::registerType(registry);
    ButtonShineHandler::registerType(registry);
    AppPaused::registerType(registry);
    // This type and SetFPS register a name alone, with no fields, so scene data has nothing to set
    // on them through the registry.
    ScreenShotScript::registerType(registry);
    SetFPS::registerType(registry);
    Demo::registerType(registry);
    // The player's settings applied in the mission.
    LeftHandedHud::registerType(registry);
    CrosshairStyle::registerType(registry);
}
