#pragma once
#include "platform/fwd.h"

/// Registers the component types of wildlife/ (the way-point follower and the animal components).
void registerWildlife(tw::TypeRegistry& registry);
