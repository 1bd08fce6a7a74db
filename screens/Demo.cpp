/*
 * Looks both textures up by name on each GUI pass and draws them in order, so the button lies over
 * the background wherever they overlap.
 */
#include "screens/Demo.h"

#include "controls/Utils.h"
#include "platform/render/gui/Gui.h"
#include "platform/render/sprites/Texture.h"
#include "platform/scene/TypeRegistry.h"

void Demo::onGui() {
    if (!background.empty()) {
        const tw::Texture t = tw::Texture::find(background.name);
        tw::Gui::drawTexture(tw::Rect{0, 0, Utils::getX(float(t.width)), Utils::getY(float(t.height))}, t);
    }
    // Each reference is tested by itself, so an empty one leaves out its own picture only.
    if (!button.empty()) {
        const tw::Texture t = tw::Texture::find(button.name);
        tw::Gui::drawTexture(
            tw::Rect{Utils::getX(80), 0, Utils::getX(float(t.width)), Utils::getY(float(t.height))}, t);
    }
}

void Demo::registerType(tw::TypeRegistry& registry) {
    registry.add<Demo>("Demo").field("background", &Demo::background).field("button", &Demo::button);
}
