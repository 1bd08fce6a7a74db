/*
 * Looks up the image on its own object once, on waking, and hands it out through a reference; the
 * type is registered without fields.
 */
#include "controls/MultiresolutionObject.h"

#include "platform/render/gui/UIImage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void MultiresolutionObject::awake() {
    texture.reset(gameObject().getComponent<tw::UIImage>());
}

tw::UIImage* MultiresolutionObject::image() const {
    return texture.get();
}

void MultiresolutionObject::registerType(tw::TypeRegistry& registry) {
    registry.add<MultiresolutionObject>("MultiresolutionObject");
}
