#pragma once
#include "platform/scene/Component.h"

namespace tw {

/// Marks where the player hears from (usually on the main camera). Sound is not positioned yet, so it holds
/// no state; scenes carry one so that they read as complete and keep working once sound is placed in space.
class AudioListener : public Behaviour {};

} // namespace tw
