#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A marker on a warship: it holds the range (700 units) within which the ship would fire, and has no
/// behaviour of its own.
class ShipsFiringScript : public tw::Behaviour {
public:
    float range() const { return range_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float range_ = 700.0f; // units
};
