#pragma once
// One button of a settings row: on "Press" (sent by the ButtonMessage beside it) it asks the SettingsPanel
// above it to move `setting` (a stored key) by `step`.
#include <string>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class SettingsStep : public tw::Behaviour {
public:
    std::string setting;
    int step = 1;

    void Press();

    static void registerType(tw::TypeRegistry& registry);
};
