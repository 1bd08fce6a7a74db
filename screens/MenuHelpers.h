#pragma once
// Small steps the menu screens share: show or hide an object, change a button's picture, play a click.
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class Behaviour;
class GameObject;
} // namespace tw

namespace menu {
/// Shows or hides the object; nothing when it is gone.
void setActive(const tw::ObjectRef& object, bool active);
/// Puts `sprite` on the object's sprite renderer; nothing when it has none.
void showSprite(tw::GameObject* object, const tw::SpriteRef& sprite);
void showSprite(const tw::ObjectRef& object, const tw::SpriteRef& sprite);
/// Plays `clip` once on the component's own audio source; nothing when it has none.
void playOnce(const tw::Behaviour& owner, const tw::AudioClipRef& clip);
} // namespace menu
