#pragma once
// Registers the component types of the screens folder.

namespace tw {
class TypeRegistry;
}

void registerScreens(tw::TypeRegistry& registry);
