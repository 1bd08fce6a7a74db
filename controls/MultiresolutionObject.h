#pragma once
// Marks a UI image that takes part in multi-resolution layout. At creation it finds the UI image component
// of its own object and keeps it; nothing else reads it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class UIImage;
} // namespace tw

class MultiresolutionObject : public tw::Component {
public:
    void awake() override;
    static void registerType(tw::TypeRegistry& registry);

    /// The UI image found at creation (null when the object has none).
    tw::UIImage* image() const;

private:
    tw::Ref<tw::UIImage> texture;
};
