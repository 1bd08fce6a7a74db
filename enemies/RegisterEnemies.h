#pragma once
#include "platform/fwd.h"

/// Registers the component types of enemies/ (island and boat soldiers and their companions).
void registerEnemies(tw::TypeRegistry& registry);
