#pragma once
// The push button of the in-level dialogs (pause, game over, level complete). It is hit-tested by a ray
// from `cam` (100 units at most) against its own collider and reports four events carrying its scene
// object: begin (pressed on it), drag (pressed, then the pointer moved off every collider), down (released
// over it: the click) and cancel (released over a collider; on the mouse path only over this button).
// While pressed it shrinks by (`offsetX`, `offsetY`) with an elastic 0.4 s tween and, with `hasTexture`,
// shows `texture2`. At creation it adapts its scale and position to the screen's aspect ratio, measured
// against its own reference screen `DefaultScreenWidth` x `DefaultScreenHeight`.
//
// A touch device reads the touch list one touch at a time; elsewhere the primary mouse button is used.
// `disabled` silences the feedback, the begin and the drag events, but a disabled button still reports
// clicks (down and cancel).
#include "controls/ButtonEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class SpriteRenderer;
class TypeRegistry;
struct Touch;
} // namespace tw

class DialogButton : public tw::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;  // units a pointer ray reaches
    static constexpr float kTweenSeconds = 0.4f; // press and release feedback

    tw::SpriteRef texture1;               // normal
    tw::SpriteRef texture2;               // pressed or selected
    ButtonEvent TouchDown_Click_Event;    // released over this button
    ButtonEvent TouchCancel_Click_Event;  // released while the ray hits a collider
    ButtonEvent TouchDrag_Click_Event;    // pressed, then moved off every collider
    ButtonEvent TouchBegin_Click_Event;   // pressed on this button
    bool hasTexture = false;              // sprites are swapped only when set
    tw::Ref<tw::Camera> cam;              // pointer rays; default: the camera tagged "HUDCamera"
    float px = 0.0f, py = 0.0f;           // rest scale x and y, taken at creation
    float offsetX = 0.5f, offsetY = 0.5f; // how much the scale shrinks while pressed
    bool MultiresPosition = true;         // adapt local x to the aspect ratio
    bool MultiresScale = true;            // adapt the scale to the aspect ratio
    int DefaultScreenHeight = 480;
    int DefaultScreenWidth = 800;
    bool maintainAspectRation = false; // adapt y scale together with x scale

    void start() override;
    void update() override;

    void SetActive(bool s) { isActive = s; }
    bool GetActive() const { return isActive; }
    void SetDisable(bool s) { disabled = s; }
    bool isDisabled() const { return disabled; }
    /// Shows texture1 (with hasTexture).
    void Normal();
    /// Shows texture2 (with hasTexture).
    void Selected();
    /// Back to the world position and local scale recorded at creation; the press state is left alone.
    void Reset();
    /// Adapts local scale x (and y with maintainAspectRation) and local position x from the reference
    /// aspect to the screen's: v' = ((v * DefaultScreenHeight) / DefaultScreenWidth * W) / H.
    void makeMultiresolution(bool MultiresScale, bool MultiresPosition);

    bool touchDown() const { return isTouchDown; }
    bool isSelected() const { return bool(selected); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void touchPath();
    void mousePath();
    /// The first collider's object along the ray through `screen`, or null.
    tw::GameObject* hitObject(glm::vec2 screen) const;
    bool hitsThis(tw::GameObject* hit) const { return hit == &gameObject(); }
    void press();
    void pressFeedback();
    void releaseFeedback();
    void restTween();
    void release(tw::GameObject* hit, bool cancelOnAnyCollider);
    void showSprite(const tw::SpriteRef& sprite);

    bool isTouchDown = false;
    bool isActive = true;
    bool disabled = false;
    tw::Ref<tw::SpriteRenderer> render;
    tw::ObjectRef selected;
    glm::vec3 oldPosition{0.0f};
    glm::vec3 oldScale{1.0f};
};
