/*
 * Registers the jet and routes "DoDamage" to the inherited wrapper that drops the answer.
 */
#include "enemies/JetF16.h"

#include "platform/scene/TypeRegistry.h"

void JetF16::registerType(tw::TypeRegistry& registry) {
    registry.add<JetF16>("JetF16").message("DoDamage", &JetF16::doDamageMessage);
}
