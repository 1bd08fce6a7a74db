/*
 * Copies the slider's value to the object's world height each frame; without a slider the object
 * is left where it is.
 */
#include "wildlife/BirdController.h"

#include "platform/core/Log.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void BirdController::update() {
    tw::UISlider* s = slider.get();
    if (!s) {
        // warned_ is not reset, so a missing slider gives one log line, not one a frame.
        if (!warned_)
            tw::Log::warning("BirdController on \"" + gameObject().name() + "\": no slider, the height is left alone");
        warned_ = true;
        return;
    }
    glm::vec3 p = transform().position();
    p.y = s->value;
    transform().setPosition(p);
}

void BirdController::registerType(tw::TypeRegistry& registry) {
    registry.add<BirdController>("BirdController").field("slider", &BirdController::slider);
}
