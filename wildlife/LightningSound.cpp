/*
 * Decides from the stored music setting whether the storm is heard, and keeps the answer in
 * isMusic, which gates each later thunder message.
 */
#include "wildlife/LightningSound.h"

#include "core/Constants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void LightningSound::start() {
    tw::AudioSource* source = gameObject().getComponent<tw::AudioSource>();
    // A setting that was never stored reads as 0, which means silence.
    isMusic = engine().prefs().getInt(Constants::GAME_MUSIC, 0) == 1;
    if (!source) {
        tw::Log::warning("LightningSound on \"" + gameObject().name() + "\": no AudioSource, the storm is silent");
        return;
    }
    if (isMusic)
        source->play();
    else
        source->stop();
}

void LightningSound::Play_Lightning_Sound() {
    if (!isMusic)
        return;
    // The source is looked up again for each thunder, so one added after start is used too.
    if (tw::AudioSource* source = gameObject().getComponent<tw::AudioSource>())
        source->playOneShot(LightningSound1);
}

void LightningSound::registerType(tw::TypeRegistry& registry) {
    registry.add<LightningSound>("LightningSound")
        .field("LightningSound1", &LightningSound::LightningSound1)
        .message("Play_Lightning_Sound", &LightningSound::Play_Lightning_Sound);
}
