#include "HelloSpinner.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace samples {

void HelloSpinner::start() { startRoutine(report()); }

void HelloSpinner::update() {
    // deltaTime is scaled: the spinner stops when the game is halted (time scale 0).
    transform().rotate(glm::vec3(0, 1, 0), degreesPerSecond * engine().time().deltaTime(), tw::Space::World);
}

void HelloSpinner::Reverse() { degreesPerSecond = -degreesPerSecond; }

tw::Routine HelloSpinner::report() {
    while (true) {
        co_await tw::wait(reportEvery);
        // After a wait, read state afresh: the world may have changed meanwhile.
        tw::Log::info(gameObject().name() + " faces " + std::to_string(transform().eulerAngles().y) + " degrees");
    }
}

void registerSamples(tw::TypeRegistry& registry) {
    registry.add<HelloSpinner>("HelloSpinner")
        .field("degreesPerSecond", &HelloSpinner::degreesPerSecond)
        .field("reportEvery", &HelloSpinner::reportEvery)
        .message("Reverse", &HelloSpinner::Reverse);
}

} // namespace samples
