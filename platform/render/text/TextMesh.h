#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<const char*, 3> names{"Left", "Center", "Right"};
};

/// Where `anchor` puts the text box relative to a point: the box's offset from the point as fractions
/// of its size, x right and y down ((0, 0): the point is the box's top-left corner).
glm::vec2 anchorFraction(TextAnchor anchor);

/// Text in the world (or under a HUD camera), in the object's xy plane facing -z like a sprite, drawn
/// with DejaVu Sans. Letters are `fontSize` x `characterSize` x 0.1 world units from ascent to descent,
/// times the transform's scale. `text` may change every frame: the layout is redone only when the text or
/// a setting changes. With `richText`, the tags of RichTextMarkup apply.
class TextMesh : public Behaviour {
public:
    std::string text;
    int fontSize = 16;
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    float lineSpacing = 1.0f;
    bool bold = false;
    bool richText = false;
    int sortingOrder = 0;

    void onEnable() override;
    void onDisable() override;
    static const std::vector<TextMesh*>& all(const Scene& scene);

    /// The layout in font pixels (y down), redone when something changed.
    const TextLayoutResult& layout() const;
    /// World units per font pixel (before the transform's scale).
    float worldPerPixel() const { return characterSize * 0.1f; }
    /// The glyph quad corners' local position (x right, y up) for a layout point.
    glm::vec2 localPoint(glm::vec2 layoutPoint) const;
    Bounds bounds() const;

private:
    // What the layout was made from, besides the text.
    struct LaidOut {
        int fontSize;
        TextAlignment alignment;
        float lineSpacing;
        bool bold;
        bool richText;
        Color color;
        bool operator==(const LaidOut&) const = default;
    };
    mutable TextLayoutResult layout_;
    mutable std::string laidText_;
    mutable LaidOut laidSettings_{};
    mutable bool laidOut_ = false;
};

} // namespace tw
