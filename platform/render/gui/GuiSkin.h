#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/sprites/Texture.h"
#include "platform/render/text/TextMesh.h"

namespace tw {

class TextureLibrary;

/// One state of a GUI style: the background image (9-sliced by its sprite border) and the text colour.
struct GuiStyleState {
    Texture background; // invalid: no background
    Color textColor = Color::white();
};

/// How a kind of GUI control looks: a background per state (normal, hover while the pointer is over it,
/// active while pressed) and its text.
struct GuiStyle {
    GuiStyleState normal, hover, active;
    int fontSize = 16; // pixels, ascent to descent
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    glm::vec4 padding{4, 2, 4, 2}; // left, top, right, bottom pixels between the rectangle and the text
};

/// The styles of the immediate-mode GUI. A skin file content/skins/<name>.json overrides the default skin
/// style by style and key by key:
///
///     {"button": {"normal": {"background": "button_blue", "textColor": "#ffffff"},
///                 "hover": {...}, "active": {"background": "button_green"},
///                 "fontSize": 20, "bold": true, "alignment": "MiddleCenter", "wordWrap": false,
///                 "padding": [8, 4, 8, 4]},
///      "label": {...}, "box": {...}}
///
/// Backgrounds name sprites; hover and active default to normal.
struct GuiSkin {
    std::string name = "default";
    GuiStyle box, button, label;

    /// The built-in skin: flat rounded panels and buttons painted at start-up, white labels.
    static std::shared_ptr<const GuiSkin> makeDefault(TextureLibrary& textures);
    /// Reads a skin document over `base`; throws DataError naming `file` and the pointer.
    static GuiSkin parse(const nlohmann::json& doc, const GuiSkin& base, TextureLibrary& textures, const std::string& file);
    /// content/skins/<name>.json of the current engine over its default skin; the default skin (with an
    /// error line) when the file is missing or bad.
    static std::shared_ptr<const GuiSkin> load(const std::string& name);
};

} // namespace tw
