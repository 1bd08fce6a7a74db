#pragma once
#include "platform/scene/Component.h"

/// Marks the object that groups a level's enemy-generation areas; it holds nothing and does nothing.
class AreaManager : public tw::Behaviour {};
