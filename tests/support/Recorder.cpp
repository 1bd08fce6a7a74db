/*
 * Keeps the shared journal and exposes Recorder's fields, messages and routine to the type
 * registry by name.
 */
#include "Recorder.h"

namespace tw::test {

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

Routine Recorder::Count() {
    // Notes count0, count1 and count2, with a one-second wait after each, the last included.
    for (int i = 0; i < 3; ++i) {
        note("count" + std::to_string(i));
        co_await wait(1.0f);
    }
}

void Recorder::registerType(TypeRegistry& registry) {
    registry.add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("lastArg", &Recorder::lastArg)
        .message("Ping", &Recorder::Ping)
        .message("Hit", &Recorder::Hit)
        .routine("Count", &Recorder::Count);
}

} // namespace tw::test
