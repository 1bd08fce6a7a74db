#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/AutomationScript.h"

namespace tw {

/// Reads and writes what an automation path names in a running engine, in the JSON form of the field
/// codecs (the same form scene files use). Failures (a missing object or component, a value of the wrong
/// kind) throw ValueError with a message for the script's report.
class AutomationAccess {
public:
    /// Two numbers are equal when they differ by at most this much (relative, for magnitudes above 1).
    static constexpr double kTolerance = 1e-4;

    explicit AutomationAccess(Engine& engine) : engine_(&engine) {}

    nlohmann::json read(const AutomationPath& path) const;
    void write(const AutomationPath& path, const nlohmann::json& value) const;

    /// Whether `actual OP expected` holds. Numbers compare with kTolerance (true and false count as 1
    /// and 0 against a number); arrays and objects compare element by element.
    static bool compare(const nlohmann::json& actual, AutomationCommand::Op op, const nlohmann::json& expected);
    /// A value as a script would write it; floats print without binary noise (0.3, not 0.30000001).
    static std::string format(const nlohmann::json& value);

private:
    Component& component(const AutomationPath& path) const;

    Engine* engine_;
};

} // namespace tw
