#pragma once
// Finding the parts of a dialog: a descendant of the dialog's object by name, active or not, depth first.
#include <string_view>

namespace tw {
class GameObject;
}

class DialogParts {
public:
    static tw::GameObject* find(tw::GameObject& dialog, std::string_view name);
    /// The component of type T on the named descendant, or null.
    template <class T> static T* component(tw::GameObject& dialog, std::string_view name);
};

#include "platform/scene/GameObject.h"

template <class T> T* DialogParts::component(tw::GameObject& dialog, std::string_view name) {
    tw::GameObject* part = find(dialog, name);
    return part ? part->getComponent<T>() : nullptr;
}
