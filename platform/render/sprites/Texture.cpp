/*
 * Looks a name up in the current engine's textures, giving an invalid handle when there is no
 * engine.
 */
#include "platform/render/sprites/Texture.h"

#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

Texture Texture::find(const std::string& name) {
    Engine* e = Engine::currentOrNull();
    return e ? RenderService::of(*e).textures().get(name) : Texture{};
}

} // namespace tw
