/*
 * Turns physics call-backs into text lines that tests can compare. The recorder's call-backs
 * append to one shared journal, and linesOf reads back the part belonging to one label. The enter
 * call-backs may then also change the scene, after the event has been written.
 */
#include "PhysicsFixture.h"

#include "platform/scene/Scene.h"

namespace tw::test {

// A single list for all recorders, so it keeps the order of events across objects. It outlives a
// test, which is why the fixture's constructor clears it.
std::vector<std::string>& ContactRecorder::journal() {
    static std::vector<std::string> j;
    return j;
}

void ContactRecorder::note(const std::string& what, const GameObject& other) {
    journal().push_back(label + "." + what + ":" + other.name());
}

void ContactRecorder::react(GameObject& other) {
    Then t = then;
    // Reset before acting, so call-backs set off by the action, or coming later, do not repeat it.
    then = Then::Nothing;
    switch (t) {
    case Then::Nothing:
        break;
    case Then::DestroySelf:
        gameObject().scene().destroy(&gameObject());
        break;
    case Then::DeactivateSelf:
        gameObject().setActive(false);
        break;
    case Then::DeactivateOther:
        other.setActive(false);
        break;
    }
}

void ContactRecorder::onCollisionEnter(const Collision& c) {
    enters.push_back(c);
    note("enter", *c.gameObject);
    react(*c.gameObject);
}

void ContactRecorder::onCollisionStay(const Collision& c) {
    stays.push_back(c);
    note("stay", *c.gameObject);
}

void ContactRecorder::onCollisionExit(const Collision& c) {
    ++exits;
    note("exit", *c.gameObject);
}

void ContactRecorder::onTriggerEnter(Collider& other) {
    note("triggerEnter", other.gameObject());
    react(other.gameObject());
}

void ContactRecorder::onTriggerStay(Collider& other) {
    note("triggerStay", other.gameObject());
}

void ContactRecorder::onTriggerExit(Collider& other) {
    note("triggerExit", other.gameObject());
}

std::vector<std::string> linesOf(const std::string& label) {
    std::vector<std::string> out;
    const std::string prefix = label + ".";
    for (const std::string& line : ContactRecorder::journal()) {
        // Searching backwards from position 0 can match only at the start. The dot in the prefix
        // keeps "first" from matching a label such as "first2".
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string rest = line.substr(prefix.size());
        // The missing first letter lets one test cover both "stay:" and "triggerStay:". Only
        // neighbouring equal lines merge, so stays alternating between two objects are kept.
        if (!out.empty() && out.back() == rest && rest.find("tay:") != std::string::npos)
            continue;
        out.push_back(rest);
    }
    return out;
}

} // namespace tw::test
