#pragma once
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

/// How the ParticleSystem on the same object is drawn: each particle as a quad facing the camera, `size`
/// units across, with this sprite (a soft round dot when empty) tinted by the particle's colour times
/// `color`. Additive particles add light (fire, sparks, muzzle flashes); others blend over what is behind
/// (smoke, spray). A particle system without this component draws with the defaults.
class ParticleSystemRenderer : public Behaviour {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool additive = false;
    int sortingOrder = 0;
};

} // namespace tw
