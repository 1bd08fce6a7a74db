#pragma once
// A sprite that acts as an on-screen push button. It hit-tests the primary pointer against a screen
// rectangle made from the sprite's own pixel size (not the object's scale) around the object's screen
// point, shows `texture2` while pressed (when `hasTexture`), springs a little larger while held over it,
// and raises TouchDown_Click_Event when the pointer is released over it, wherever the press began.
// The screen point is taken through the HUD camera (the camera tagged "HUDCamera"), or the main camera in
// a scene without one. Its horizontal stretch for the screen's shape follows a window resized later.
#include "platform/render/gui/UIEvent.h"
#include "platform/render/gui/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class SpriteRenderer;
class TypeRegistry;
} // namespace tw

class Button : public tw::Behaviour {
public:
    static constexpr float kTweenSeconds = 0.4f;
    static constexpr float kPressGrowth = 0.05f; // scale added while pressed

    tw::SpriteRef texture1; // normal
    tw::SpriteRef texture2; // pressed
    bool hasTexture = false;
    /// Raised on a click; scene receivers are {"target", "message"} pairs, code adds listeners.
    tw::UIEvent<bool> TouchDown_Click_Event;

    void start() override;
    void update() override;

    void SetActive(bool s) { isActive = s; }
    bool GetActive() const { return isActive; }
    /// The hit rectangle in screen pixels, origin top-left.
    tw::Rect createRect() const;
    bool pressed() const { return isTouchDown; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void show(const tw::SpriteRef& sprite);
    void scaleTo(float x, float y);
    void followScreenShape();

    bool isTouchDown = false;
    tw::Ref<tw::SpriteRenderer> render;
    bool isActive = true;
    float px = 1.0f, py = 1.0f;
    float stretch_ = 0.0f; // the horizontal stretch applied for the screen's current shape
};
