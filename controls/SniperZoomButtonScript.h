#pragma once
// The sniper scope's zoom toggle. Every frame the sniper camera's field of view moves toward `zoom`
// (by frame time x `smooth` of the remaining distance); a press whose ray from the HUD camera hits the
// control tagged "SniperZoomButton" switches between zoomed (field of view 10, slow look with the aim
// sway on, the large crosshair) and unzoomed (60, fast look, no sway, the small crosshair). The look it
// sets is the MouseLooking on the scene object "PlayerSniper"; Constants.isGameZoom follows the zoom.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class SniperZoomButtonScript : public tw::Behaviour {
public:
    static constexpr int kZoomedFieldOfView = 10;
    static constexpr int kUnzoomedFieldOfView = 60;
    static constexpr float kZoomedSensitivity = 2.5f;
    static constexpr float kUnzoomedSensitivity = 20.0f;

    tw::Ref<tw::Camera> HudCamera;
    tw::Ref<tw::Camera> SniperCamera;
    tw::ObjectRef CrossHairSmall;
    tw::ObjectRef CrossHairLarge;
    int zoom = kUnzoomedFieldOfView; // target field of view, degrees
    bool isZoomed = false;

    void awake() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    void toggleZoom();
    float smooth = 5.0f; // per second: how fast the field of view closes on `zoom`
};
