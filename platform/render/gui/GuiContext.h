#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/gui/GuiDrawList.h"
#include "platform/render/gui/GuiSkin.h"
#include "platform/render/gui/Rect.h"
#include "platform/render/sprites/Texture.h"

namespace tw {

class Engine;
class RenderService;
struct TextLayoutResult;

/// The immediate-mode GUI's state for one engine: the draw list of this pass, the current skin, depth,
/// colour and matrix, and which control holds the pointer. Hit tests read the engine's input (mouse
/// button 0, which a touch screen's first finger drives too), so they work headless. Game code uses the
/// static functions of Gui; this is their engine-side half.
class GuiContext {
public:
    GuiContext(Engine& engine, RenderService& render);

    /// Starts a pass: empties the draw list, resets colour and matrix, numbers controls from 1 again.
    void begin();
    /// Ends it: sorts the draw list by depth; a pointer release frees the pressed control.
    void end();
    bool inPass() const { return inPass_; }

    // Drawing.
    void drawTexture(const Rect& r, Texture t, Color tint, glm::vec4 uv = {0, 0, 1, 1});
    /// The texture stretched by its sprite's 9-slice border (plain when it has none).
    void drawSliced(const Rect& r, Texture t, Color tint);
    void label(const Rect& r, std::string_view text, const GuiStyle& style, const GuiStyleState& state);
    /// Draws a laid-out text with its top-left corner at `origin` (pixels).
    void drawText(const TextLayoutResult& layout, glm::vec2 origin, Color tint);
    /// Draws `style`'s background for the state and its text: the box, label and button look.
    void styled(const Rect& r, std::string_view text, Texture image, const GuiStyle& style, const GuiStyleState& state);

    // Controls.
    /// A push button: true in the pass in which the pointer is released inside it after being pressed
    /// inside it (press and release may fall in the same frame).
    bool button(const Rect& r, std::string_view text, Texture image, const GuiStyle& style);

    // State.
    const GuiSkin& skin() const { return *skin_; }
    std::shared_ptr<const GuiSkin> skinPtr() const { return skin_; }
    void setSkin(std::shared_ptr<const GuiSkin> skin);
    int depth = 0;
    Color color = Color::white();
    bool enabled = true;
    glm::mat3 matrix{1.0f}; // GUI pixels to screen pixels (2D affine)

    /// The pointer in GUI pixels (origin top-left), before the matrix.
    glm::vec2 pointer() const;
    int hotControl() const { return hot_; }
    GuiDrawList& drawList() { return list_; }
    const GuiDrawList& drawList() const { return list_; }

private:
    std::array<glm::vec2, 4> corners(const Rect& r) const;
    glm::vec2 pointerInRect() const; // the pointer in the coordinates the matrix maps from

    Engine* engine_;
    RenderService* render_;
    GuiDrawList list_;
    std::shared_ptr<const GuiSkin> skin_;
    int nextId_ = 1;
    int hot_ = 0;
    bool inPass_ = false;
};

} // namespace tw
