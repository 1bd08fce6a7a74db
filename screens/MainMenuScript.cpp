/*
 * Sets the referenced slider to its own maxValue once, in start; an unset reference is skipped
 * without a log line.
 */
#include "screens/MainMenuScript.h"

#include "platform/render/gui/UISlider.h"
#include "platform/scene/TypeRegistry.h"

void MainMenuScript::start() {
    if (tw::UISlider* s = slider.get())
        s->setValue(s->maxValue);
}

void MainMenuScript::registerType(tw::TypeRegistry& registry) {
    registry.add<MainMenuScript>("MainMenuScript").field("slider", &MainMenuScript::slider);
}
