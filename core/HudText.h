#pragma once
// The one place the game's core writes HUD texts (the mission counters, the countdown): the `text` of the
// text mesh on a scene object. Components hold the text objects as object references, so scene files
// name them by path.
#include <string>
#include <string_view>

#include "platform/scene/Ref.h"

class HudText {
public:
    /// Shows `text` on the object's text mesh. False when the object is gone or carries no text mesh;
    /// nothing is shown then.
    static bool write(const tw::ObjectRef& object, std::string_view text);
    /// What the object's text mesh shows; empty when the object is gone or carries no text mesh.
    static std::string read(const tw::ObjectRef& object);
};
