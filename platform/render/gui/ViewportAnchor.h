#pragma once
#include <glm/glm.hpp>

#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace tw {

class Camera;

/// Holds the viewport of the camera on its object (a picture in the picture: a radar, a rear view) at the
/// corner or edge of the screen it belongs to, with the shape in pixels it was authored with, whatever the
/// screen's shape. The camera's `rect` is read as authored for a screen of `referenceAspect`; on any other
/// shape the viewport keeps its distance from its `anchor` point and its width to height, both measured
/// in screen heights as the HUD's orthographic views measure them, and on a screen narrower than the
/// reference, with `shrinkToFit`, it shrinks by the ratio of the aspects as the anchored HUD does. A round
/// radar thus stays round instead of being cut at the sides of a narrower viewport. Re-placed whenever the
/// screen changes size.
class ViewportAnchor : public Behaviour {
public:
    TextAnchor anchor = TextAnchor::LowerRight;
    float referenceAspect = 16.0f / 9.0f; // width / height of the screen the rect was authored for
    bool shrinkToFit = true;

    void onEnable() override;
    void lateUpdate() override;

    /// Re-places the viewport for the screen as it is now (done by itself on every change of size).
    void place();
    /// The camera rect (x, y, w, h in 0..1 of the screen) for a screen of `aspect`, from `authored`, a
    /// rect laid out for the reference screen.
    glm::vec4 rectFor(const glm::vec4& authored, float aspect) const;

private:
    bool placed_ = false;
    glm::vec4 authored_{0, 0, 1, 1}; // the camera's rect as the scene gave it
    int width_ = 0, height_ = 0;
};

} // namespace tw
