#pragma once
// Registers the component types of the ads folder.

namespace tw {
class TypeRegistry;
}

void registerAds(tw::TypeRegistry& registry);
