#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
class TypeRegistry;
}

/// The storm's sound, on the scene object "Lightning" next to an audio source. With the stored setting
/// "game_music" at 1 when it is created, the source's own clip (the rain) plays and every
/// "Play_Lightning_Sound" plays `LightningSound1` once on top; otherwise the source is stopped and the
/// storm is silent. The setting is read once, at creation.
class LightningSound : public tw::Behaviour {
public:
    tw::AudioClipRef LightningSound1; // the thunder

    void start() override;
    void Play_Lightning_Sound();

    bool music() const { return isMusic; }

    static void registerType(tw::TypeRegistry& registry);

private:
    bool isMusic = true;
};
