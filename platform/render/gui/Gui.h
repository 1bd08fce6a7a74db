#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/gui/GuiSkin.h"
#include "platform/render/gui/Rect.h"
#include "platform/render/sprites/Texture.h"

namespace tw {

/// The immediate-mode GUI, called from a behaviour's onGui(). Rectangles are pixels with the origin at
/// the top-left of the screen, y downwards. Everything drawn is recorded into the pass's draw list and
/// drawn over all cameras; a higher depth is further back. Buttons read the primary pointer (mouse button
/// 0, or a touch screen's first finger) and work headless. Outside a GUI pass the calls draw nothing and
/// buttons answer false.
class Gui {
public:
    /// Draws the texture stretched over the rectangle, tinted by `tint` times the GUI colour.
    static void drawTexture(const Rect& r, Texture texture, Color tint = Color::white());
    /// As drawTexture, turned by `degrees` (clockwise on screen) about `pivot` (GUI pixels).
    static void drawTexture(const Rect& r, Texture texture, float degrees, glm::vec2 pivot, Color tint = Color::white());
    /// Draws the part `uv` (u0, v0, u1, v1; v from the image's top) of the texture.
    static void drawTextureWithTexCoords(const Rect& r, Texture texture, glm::vec4 uv, Color tint = Color::white());

    static void label(const Rect& r, std::string_view text);
    static void label(const Rect& r, std::string_view text, const GuiStyle& style);
    static void box(const Rect& r, std::string_view text = {});
    /// True in the pass in which the pointer is released inside the button after pressing it there.
    static bool button(const Rect& r, std::string_view text);
    static bool button(const Rect& r, Texture image);
    static bool button(const Rect& r, std::string_view text, const GuiStyle& style);

    /// The current skin; it stays current across passes until set again.
    static const GuiSkin& skin();
    static std::shared_ptr<const GuiSkin> skinPtr();
    static void setSkin(std::shared_ptr<const GuiSkin> skin);
    static void setSkin(const GuiSkin& skin);

    /// Depth of what is drawn from now on; higher is further back. Reset to 0 at each pass.
    static int depth();
    static void setDepth(int depth);
    /// Tint of everything drawn from now on; reset to white at each pass.
    static Color color();
    static void setColor(Color color);
    /// False: buttons still draw but do not react. Reset to true at each pass.
    static void setEnabled(bool enabled);
    /// Turns what is drawn from now on by `degrees` (clockwise on screen) about `pivot`, on top of the
    /// current matrix; resetMatrix() (and each new pass) undoes it.
    static void rotateAroundPivot(float degrees, glm::vec2 pivot);
    static glm::mat3 matrix();
    static void setMatrix(const glm::mat3& m);
    static void resetMatrix() { setMatrix(glm::mat3(1.0f)); }
};

} // namespace tw
