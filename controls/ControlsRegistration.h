#pragma once
// Registers the component types of the controls folder.

namespace tw {
class TypeRegistry;
}

void registerControls(tw::TypeRegistry& registry);
