#include "screens/ScreensRegistration.h"

#include "screens/AppReviewLayerScript.h"
#include "screens/ButtonMessage.h"
#include "screens/ChangeMissionScript.h"
#include "screens/LoadingScript.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuScript.h"

void registerScreens(tw::TypeRegistry& registry) {
    ButtonMessage::registerType(registry);
    LoadingScript::registerType(registry);
    MainMenu::registerType(registry);
    MainMenuScript::registerType(registry);
    ChangeMissionScript::registerType(registry);
    AppReviewLayerScript::registerType(registry);
}
