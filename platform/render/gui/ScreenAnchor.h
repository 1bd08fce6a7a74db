#pragma once
#include <glm/glm.hpp>

#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {

class Camera;

/// Holds a scene object seen through an orthographic camera (a HUD button, a counter, a menu button) at
/// the edge or corner of the view it belongs to, whatever the screen's shape. The object is authored
/// for a screen of `referenceAspect`; on any other shape it keeps its distance from its `anchor` point
/// (UpperLeft ... LowerRight; MiddleCenter for the centre), and on a screen narrower than the reference,
/// with `shrinkToFit`, it and that distance shrink by the ratio of the aspects so that the groups along
/// the top and bottom still fit side by side. Re-placed whenever the screen changes size, so a live
/// resize keeps every control on screen and under its touch.
///
/// A background with `coverScreen` grows instead, by the same ratio on screens wider than the reference,
/// so that what was drawn to fill the reference screen fills any shape (cropped above and below).
///
/// The object's parent is taken to face the camera square on (as a HUD hung in front of its camera
/// does); x and y of the local position and scale change, z never.
class ScreenAnchor : public Behaviour {
public:
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Ref<Camera> camera;                 // the view it hangs in; none: the first orthographic camera that sees its layer
    float referenceAspect = 16.0f / 9.0f; // width / height of the screen it was authored for
    bool shrinkToFit = true;
    bool coverScreen = false; // a background: grows on wider screens so no bare bars show beside it

    void onEnable() override;
    void lateUpdate() override;

    /// Re-places the object for the screen as it is now (done by itself on every change of size).
    void place();
    /// The factor sizes take on a screen of `aspect` (for a fitted element 1 on the reference and wider
    /// ones, for a covering one 1 on the reference and narrower ones).
    float fitFactor(float aspect) const;

private:
    Camera* view();

    bool placed_ = false;
    glm::vec2 anchorAt_{0.0f}; // the anchor point, in the parent's space, at the last placement
    float factor_ = 1.0f;      // the fit factor at the last placement
    int width_ = 0, height_ = 0;
};

} // namespace tw
