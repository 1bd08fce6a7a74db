#pragma once
#include <map>
#include <string>

namespace tw {

/// One mediation adapter's state after the SDK's initialisation.
struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
};

/// What the initialisation reports: every adapter by its name.
using InitializationStatus = std::map<std::string, AdapterStatus>;

} // namespace tw
