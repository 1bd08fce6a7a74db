/*
 * Each helper checks its reference before acting and returns silently when the object, component
 * or asset is missing, so a screen can pass optional fields without testing them first.
 */
#include "screens/MenuHelpers.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace menu {

void setActive(const tw::ObjectRef& object, bool active) {
    if (tw::GameObject* o = object.get())
        o->setActive(active);
}

void showSprite(tw::GameObject* object, const tw::SpriteRef& sprite) {
    // An empty sprite keeps the picture already on the renderer instead of blanking it.
    if (!object || sprite.empty())
        return;
    if (auto* r = object->getComponent<tw::SpriteRenderer>())
        r->sprite = sprite;
}

void showSprite(const tw::ObjectRef& object, const tw::SpriteRef& sprite) {
    showSprite(object.get(), sprite);
}

void playOnce(const tw::Behaviour& owner, const tw::AudioClipRef& clip) {
    if (clip.empty())
        return;
    if (auto* source = owner.gameObject().getComponent<tw::AudioSource>())
        source->playOneShot(clip);
}

} // namespace menu
