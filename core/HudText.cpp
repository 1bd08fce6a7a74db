/*
 * Reads and writes the text mesh of a referenced object, checking at each call that both exist.
 */
#include "core/HudText.h"

#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"

bool HudText::write(const tw::ObjectRef& object, std::string_view text) {
    tw::GameObject* o = object.get();
    tw::TextMesh* mesh = o ? o->getComponent<tw::TextMesh>() : nullptr;
    if (!mesh)
        return false;
    // Assigns only on a change, so a caller may write the same text every frame without a new
    // string being built.
    if (mesh->text != text)
        mesh->text = std::string(text);
    return true;
}

std::string HudText::read(const tw::ObjectRef& object) {
    tw::GameObject* o = object.get();
    tw::TextMesh* mesh = o ? o->getComponent<tw::TextMesh>() : nullptr;
    return mesh ? mesh->text : std::string();
}
