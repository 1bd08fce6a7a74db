/*
 * Focus and pause notifications both write one flag, so whichever arrives last decides whether the
 * label is drawn.
 */
#include "screens/AppPaused.h"

#include "platform/render/gui/Gui.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void AppPaused::awake() {
    tw::Prefs& prefs = engine().prefs();
    // Writes only when the stored value is absent or not 1, so later starts change nothing.
    if (prefs.getInt(kFirstTimeKey, 0) != 1)
        prefs.setInt(kFirstTimeKey, 1);
}

void AppPaused::onApplicationFocus(bool focused) {
    isPaused = !focused;
}

void AppPaused::onApplicationPause(bool paused) {
    isPaused = paused;
}

void AppPaused::onGui() {
    if (isPaused)
        tw::Gui::label(tw::Rect{100, 100, 50, 30}, "Game paused");
}

void AppPaused::registerType(tw::TypeRegistry& registry) {
    registry.add<AppPaused>("AppPaused").property("isPaused", &AppPaused::paused, &AppPaused::setPausedIgnored);
}
