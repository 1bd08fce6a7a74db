#pragma once
#include "platform/scene/Component.h"

/// A marker on island soldier scenes; it has no fields and does nothing.
class IslandEnemySoldierAI : public tw::Behaviour {};
