#include "app/Registration.h"

#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace tw {

void registerGame(Engine& engine, GameHooks& hooks) {
    // Engine modules first: game types may refer to theirs (Camera is registered by the engine itself).
    Tweens::of(engine);

    // Game folders, in the order of their dependencies.

    (void)hooks;
}

} // namespace tw
