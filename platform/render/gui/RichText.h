#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/gui/RichTextMarkup.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/gui/UIElement.h"
#include "platform/render/gui/UIEvent.h"

namespace tw {

/// A block of HUD text with the tags of RichTextMarkup (bold, colour, size, links), wrapped to the
/// element's width. A press and release on the same link (mouse or finger) raises `onLinkClick` with the
/// link's name, as written in <link="name">. Links show in `linkColor` unless a colour tag says otherwise.
class RichText : public UIElement {
public:
    std::string text;
    int fontSize = 18;
    Color color = Color::white();
    Color linkColor{0.45f, 0.75f, 1.0f, 1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft; // where the text sits inside the rectangle
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    bool underlineLinks = true;
    UIEvent<std::string> onLinkClick;

    void update() override;
    void onGui() override;
    void onDisable() override;

    /// The link under a GUI point (its name), or "" when none.
    std::string linkAt(glm::vec2 guiPoint) const;
    /// The link names in the order they appear.
    const std::vector<std::string>& links() const;
    /// The laid-out text and where its top-left corner is, in GUI pixels.
    const TextLayoutResult& layout() const;
    glm::vec2 textOrigin() const;

private:
    int linkIndexAt(glm::vec2 guiPoint) const;
    void relayout() const;

    mutable RichTextMarkup markup_;
    mutable TextLayoutResult layout_;
    mutable std::string key_;
    int pressedLink_ = -1;
    int finger_ = -1;
};

} // namespace tw
