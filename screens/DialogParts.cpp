/*
 * Tests a child before its descendants, and those before the next sibling, so the first match in
 * that order wins; the dialog itself is not tested.
 */
#include "screens/DialogParts.h"

#include "platform/scene/GameObject.h"

tw::GameObject* DialogParts::find(tw::GameObject& dialog, std::string_view name) {
    for (tw::Transform* child : dialog.transform().children()) {
        tw::GameObject& o = child->gameObject();
        if (o.name() == name)
            return &o;
        if (tw::GameObject* deeper = find(o, name))
            return deeper;
    }
    return nullptr;
}
