#pragma once
#include <glm/glm.hpp>

#include "platform/render/gui/Rect.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace tw {

struct Touch;

/// Base of the HUD elements (UISlider, UIImage, RichText): a rectangle on the screen, drawn in the GUI
/// pass over every camera and hit-tested against the touches (the mouse counts as finger 0), so it works
/// headless. Placement, in GUI pixels (origin top-left, y down):
///   `anchor`   the point of the screen the element hangs from (UpperLeft ... LowerRight)
///   `position` offset of the element's pivot from that point
///   `size`     width and height
///   `pivot`    the point of the element at `position`, as fractions of its size from its top-left
///   `referenceHeight`  when above 0, position and size are in pixels of a screen that many pixels high
///              and scale with the real screen's height
class UIElement : public Behaviour {
public:
    TextAnchor anchor = TextAnchor::UpperLeft;
    glm::vec2 position{0.0f};
    glm::vec2 size{160.0f, 40.0f};
    glm::vec2 pivot{0.0f, 0.0f};
    float referenceHeight = 0.0f;
    int depth = 0; // GUI depth it draws at: higher is further back

    /// Where the element is now, in GUI pixels.
    Rect screenRect() const;
    /// Pixels per layout unit (1 unless referenceHeight is set).
    float layoutScale() const;
    /// A touch position (origin bottom-left) in GUI pixels.
    glm::vec2 guiPoint(const Touch& touch) const;

    /// The element the player last pressed (the UI's selected element); null after a press on no
    /// element.
    static GameObject* selected();

protected:
    /// Tells the UI this element took a press this frame (it becomes the selected element).
    void claimPress();
};

} // namespace tw
