#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace tw::test {

/// A behaviour that writes every call-back it receives into a shared journal as "<label>.<event>",
/// so tests can check the engine's order of calls across several objects.
class Recorder : public Behaviour {
public:
    static std::vector<std::string>& journal();

    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;
    float lastArg = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { note("Ping"); }
    void Hit(float amount) {
        lastArg = amount;
        note("Hit");
    }
    Routine Count();

    void note(const std::string& what) { journal().push_back(label + "." + what); }
    static void registerType(TypeRegistry& registry);
};

} // namespace tw::test
