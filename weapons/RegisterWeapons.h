#pragma once
#include "platform/fwd.h"

/// Registers the component types of weapons/ (sniper rifle, machine-gun post, projectiles, boat choice).
void registerWeapons(tw::TypeRegistry& registry);
