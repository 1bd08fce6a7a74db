/*
 * Keeps one program-wide list of lights, in the order they were enabled; onEnable adds a light and
 * onDisable takes it out.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace tw {
namespace {
std::vector<Light*>& enabledLights() {
    static std::vector<Light*> list;
    return list;
}
} // namespace

void Light::onEnable() { enabledLights().push_back(this); }

void Light::onDisable() {
    auto& l = enabledLights();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<Light*>& Light::all() { return enabledLights(); }

} // namespace tw
