#pragma once
#include "platform/fwd.h"

/// Registers the component types of vehicles/ (the paths so far).
void registerVehicles(tw::TypeRegistry& registry);
