/*
 * Registers the reversed-pitch variant with the same fields as its base.
 */
#include "controls/SmoothRotationScript2.h"

void SmoothRotationScript2::registerType(tw::TypeRegistry& registry) {
    describe(registry.add<SmoothRotationScript2>("SmoothRotationScript2"));
}
