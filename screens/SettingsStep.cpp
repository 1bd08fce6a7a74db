/*
 * Forwards a button press to the nearest SettingsPanel up the hierarchy, which does the change,
 * storing and redrawing.
 */
#include "screens/SettingsStep.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/SettingsPanel.h"

void SettingsStep::Press() {
    // The search starts at the parent, so a panel on the button's own object is not found.
    for (tw::Transform* t = transform().parent(); t; t = t->parent())
        if (SettingsPanel* panel = t->gameObject().getComponent<SettingsPanel>()) {
            panel->change(setting, step);
            return;
        }
    tw::Log::warning("SettingsStep on \"" + gameObject().name() + "\": no SettingsPanel above it");
}

void SettingsStep::registerType(tw::TypeRegistry& registry) {
    registry.add<SettingsStep>("SettingsStep")
        .field("setting", &SettingsStep::setting)
        .field("step", &SettingsStep::step)
        .message("Press", &SettingsStep::Press);
}
