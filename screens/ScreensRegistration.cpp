#include "screens/ScreensRegistration.h"

#include "screens/AppReviewLayerScript.h"
#include "screens/ButtonMessage.h"
#include "screens/ChangeMissionScript.h"
#include "screens/GameOverDialog.h"
#include "screens/GamePauseDialog.h"
#include "screens/HelpButtonScript.h"
#include "screens/LevelCompleteLayerScript.h"
#include "screens/LoadingScript.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuScript.h"
#include "screens/MissionButtonPressed.h"
#include "screens/MissionSummary.h"
#include "screens/PauseOrGameOverLayerScript.h"
#include "screens/PauseScript.h"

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
    MissionSummary::registerType(registry);
}
