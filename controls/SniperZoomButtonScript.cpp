/*
 * Holds one zoom state and spreads it to the look control, the crosshairs, the global flag and the
 * camera's target angle. A press found in update calls toggleZoom, which flips isZoomed and
 * derives the rest from it; the camera itself changes only through the easing in update. That
 * easing runs before the press is read, so a toggle first moves the camera in the next frame.
 */
#include "controls/SniperZoomButtonScript.h"

#include <algorithm>

#include "controls/HudInput.h"
#include "controls/HudShow.h"
#include "controls/MouseLooking.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void SniperZoomButtonScript::awake() {
    isZoomed = false;
}

void SniperZoomButtonScript::update() {
    if (tw::Camera* camera = SniperCamera.get()) {
        // The clamp keeps a long frame from overshooting. At 0.02 s the step is a tenth of the
        // gap, from 60 toward 10 first to 55; from 0.2 s up it lands on the target.
        float t = std::clamp(engine().time().deltaTime() * smooth, 0.0f, 1.0f);
        camera->fieldOfView += (float(zoom) - camera->fieldOfView) * t;
    }
    const tw::Input& input = engine().input();
    if (!input.mouseButtonDown(0))
        return;
    std::optional<tw::RaycastHit> hit = HudInput::hit(HudCamera.get(), input.mousePosition());
    if (hit && hit->gameObject().compareTag("SniperZoomButton"))
        toggleZoom();
}

void SniperZoomButtonScript::toggleZoom() {
    isZoomed = !isZoomed;
    tw::GameObject* sniper = engine().scene().find("PlayerSniper");
    MouseLooking* look = sniper ? sniper->getComponent<MouseLooking>() : nullptr;
    // A missing look is only logged; the flag, the crosshairs and the field of view still switch.
    if (!look)
        tw::Log::debug("SniperZoomButtonScript: no MouseLooking on \"PlayerSniper\"; the look is unchanged");
    const float sensitivity = isZoomed ? kZoomedSensitivity : kUnzoomedSensitivity;
    if (look) {
        look->sensitivityX = sensitivity;
        look->sensitivityY = sensitivity;
        look->Noise = isZoomed;
    }
    Constants::isGameZoom = isZoomed;
    HudShow::set(CrossHairLarge, isZoomed, "SniperZoomButtonScript", "CrossHairLarge");
    HudShow::set(CrossHairSmall, !isZoomed, "SniperZoomButtonScript", "CrossHairSmall");
    zoom = isZoomed ? kZoomedFieldOfView : kUnzoomedFieldOfView;
}

void SniperZoomButtonScript::registerType(tw::TypeRegistry& registry) {
    using S = SniperZoomButtonScript;
    registry.add<S>("SniperZoomButtonScript")
        .field("HudCamera", &S::HudCamera)
        .field("SniperCamera", &S::SniperCamera)
        .field("CrossHairSmall", &S::CrossHairSmall)
        .field("CrossHairLarge", &S::CrossHairLarge)
        .field("zoom", &S::zoom)
        .field("isZoomed", &S::isZoomed);
}
