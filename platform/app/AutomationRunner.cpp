/*
 * Plays a parsed script by turning its commands into input events and into reads and writes of
 * engine state. Each beforeFrame() call runs a small state machine: in Ready it executes commands
 * back to back, and a timed command switches the phase so that the loop returns and lets frames
 * pass. The pointer helpers turn one pointer id into finger events, mouse events or both. Time
 * comes from the engine, so a wait ends only if the engine's clock advances between calls.
 * Failures are collected while the run goes on.
 */
#include "platform/app/AutomationRunner.h"

#include <glm/common.hpp>
#include <iostream>

#include "platform/app/AutomationTarget.h"
#include "platform/core/DataError.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

using Command = AutomationCommand;

// Frame times add up in binary fractions: a wait that ends within this much of now has ended.
constexpr double kTimeEpsilon = 1e-6; // seconds

} // namespace

// The engine is kept as a pointer, here and in access_, so it must outlive the runner. The script
// is owned.
AutomationRunner::AutomationRunner(Engine& engine, AutomationScript script)
    : engine_(&engine), script_(std::move(script)), access_(engine),
      print_([](const std::string& line) { std::cout << line << std::endl; }),
      failure_([](const std::string& line) { std::cerr << line << std::endl; }) {}

// Replaces both sinks. They are called without a check, so an empty function would throw
// std::bad_function_call at its first line.
void AutomationRunner::setOutput(Output print, Output failure) {
    print_ = std::move(print);
    failure_ = std::move(failure);
}

// next_ is advanced before a command executes, so the command under way is at next_ - 1, also
// while its wait or drag lets frames pass.
int AutomationRunner::currentLine() const {
    if (finished_ || next_ == 0)
        return 0;
    return script_.commands()[next_ - 1].line;
}

double AutomationRunner::now() const {
    return engine_->time().realtimeSinceStartup();
}

bool AutomationRunner::beforeFrame() {
    if (finished_)
        return false;
    // A finished phase falls back to Ready with break and loops, so the next command starts before
    // the same frame. Each return true hands exactly one frame to the driver.
    for (;;) {
        switch (phase_) {
        case Phase::WaitTime:
            if (now() + kTimeEpsilon < until_)
                return true;
            phase_ = Phase::Ready;
            break;
        case Phase::WaitFrames:
            // "frames 2" returns true with 1 and then 0 left, and the third call goes on. "frames
            // 0" lets no frame pass.
            if (framesLeft_ > 0) {
                --framesLeft_;
                return true;
            }
            phase_ = Phase::Ready;
            break;
        case Phase::Press:
            // The flag gives the press a frame of its own even at 0 seconds. With frames of 0.05
            // s, a 0.1 s tap returns here at 0 and 0.05 and releases at 0.10.
            if (freshPointer_ || now() + kTimeEpsilon < until_) {
                freshPointer_ = false;
                return true;
            }
            pointerUp(pointerId_, from_);
            phase_ = Phase::Ready;
            return true; // this frame sees the release
        case Phase::Drag: {
            if (freshPointer_) {
                freshPointer_ = false;
                return true;
            }
            // A drag of 0 seconds counts as complete, which avoids the division. Otherwise t is
            // the share done: 0.25 s into a 1 s drag from (0,0) to (100,0) moves to (25,0).
            double t = dragSeconds_ > 0 ? (now() - dragStart_) / dragSeconds_ : 1.0;
            // The release is sent at the exact end point, without a move to it first. The
            // tolerance is a share of the drag here, not seconds.
            if (t + kTimeEpsilon >= 1.0) {
                pointerUp(pointerId_, to_);
                phase_ = Phase::Ready;
                return true;
            }
            pointerMove(pointerId_, glm::mix(from_, to_, float(t)));
            return true;
        }
        case Phase::Ready:
            if (next_ >= script_.commands().size()) {
                finished_ = true;
                return false;
            }
            execute(script_.commands()[next_++]);
            break;
        }
    }
}

void AutomationRunner::execute(const Command& c) {
    Input& input = engine_->input();
    glm::vec2 p1(c.x1, c.y1);
    switch (c.kind) {
    case Command::Kind::Wait:
        phase_ = Phase::WaitTime;
        until_ = now() + c.seconds;
        break;
    case Command::Kind::Frames:
        phase_ = Phase::WaitFrames;
        framesLeft_ = c.frames;
        break;
    case Command::Kind::Tap:
    case Command::Kind::Hold: {
        // The target is looked up when the command runs, so it may have appeared during the
        // script. On failure the phase stays Ready and the next command follows at once.
        GameObject* o = findAutomationTarget(engine_->scene(), c.target);
        if (!o) {
            fail(c, "no active object \"" + c.target + "\"");
            break;
        }
        std::string problem;
        auto point = targetScreenPoint(*o, problem);
        if (!point) {
            fail(c, problem);
            break;
        }
        pointerId_ = kPrimaryPointer;
        // The release reuses this point, even if the object moves while it is pressed.
        from_ = *point;
        pointerDown(pointerId_, from_);
        phase_ = Phase::Press;
        until_ = now() + c.seconds;
        freshPointer_ = true;
        break;
    }
    case Command::Kind::Touch: {
        TouchPhase phase = c.action == Command::Action::Down ? TouchPhase::Began
                           : c.action == Command::Action::Up ? TouchPhase::Ended
                                                             : TouchPhase::Moved;
        // Sets no phase: a down and an up on consecutive lines both arrive before the same frame
        // unless a wait or frames command stands between them.
        input.fingerEvent(c.id, phase, p1);
        break;
    }
    case Command::Kind::Drag:
        pointerId_ = c.id;
        from_ = p1;
        to_ = glm::vec2(c.x2, c.y2);
        pointerDown(pointerId_, from_);
        phase_ = Phase::Drag;
        dragStart_ = now();
        dragSeconds_ = c.seconds;
        freshPointer_ = true;
        break;
    case Command::Kind::Mouse:
        if (c.action == Command::Action::Move)
            input.mouseMove(p1);
        else
            input.mouseButtonEvent(c.id, c.action == Command::Action::Down, p1, !c.buttonOnly);
        break;
    case Command::Kind::Key:
        input.keyEvent(c.target, c.action == Command::Action::Down);
        break;
    case Command::Kind::Wheel:
        input.scrollEvent(c.x1);
        break;
    case Command::Kind::Tilt:
        input.setAcceleration(glm::vec3(c.x1, c.y1, c.x2));
        break;
    case Command::Kind::Axis:
        input.setDeviceAxis(c.target, c.x1);
        break;
    case Command::Kind::Set:
        // Only ValueError becomes a script failure; any other exception leaves beforeFrame().
        try {
            access_.write(c.path, c.value);
        } catch (const ValueError& e) {
            fail(c, "set " + c.path.text + " failed: " + e.what());
        }
        break;
    case Command::Kind::Expect: {
        std::string expectation =
            "expect " + c.path.text + " " + opText(c.op) + " " + AutomationAccess::format(c.value);
        try {
            nlohmann::json actual = access_.read(c.path);
            if (!AutomationAccess::compare(actual, c.op, c.value))
                fail(c, expectation + " failed: actual " + AutomationAccess::format(actual));
        } catch (const ValueError& e) {
            fail(c, expectation + " failed: " + e.what());
        }
        break;
    }
    case Command::Kind::Print: {
        std::string where = script_.file() + ":" + std::to_string(c.line) + ": ";
        try {
            print_(where + c.path.text + " = " + AutomationAccess::format(access_.read(c.path)));
        } catch (const ValueError& e) {
            // An unreadable path is printed in place of its value and does not count as a failure,
            // so the exit code stays as it was.
            print_(where + c.path.text + ": " + e.what());
        }
        break;
    }
    }
}

void AutomationRunner::fail(const Command& c, const std::string& problem) {
    std::string line = script_.file() + ":" + std::to_string(c.line) + ": " + problem;
    failures_.push_back(line);
    failure_(line);
}

// Pointer 0 is the primary pointer. On desktop that is the primary mouse button, which stands in for
// finger 0; on a touch screen it is the first finger (1, as the windowed driver numbers them), which
// drives the primary button as well. Other pointers are fingers only.
namespace {
constexpr int kFirstTouchFinger = 1;
}

void AutomationRunner::pointerDown(int id, glm::vec2 p) {
    Input& input = engine_->input();
    bool touch = input.touchPlatform();
    if (id != kPrimaryPointer) {
        input.fingerEvent(id, TouchPhase::Began, p);
        return;
    }
    // On a touch screen the finger event goes first, then the button. The last argument is then
    // false, the same value that "button-only" gives in a mouse command.
    if (touch)
        input.fingerEvent(kFirstTouchFinger, TouchPhase::Began, p);
    input.mouseButtonEvent(0, true, p, !touch);
}

void AutomationRunner::pointerMove(int id, glm::vec2 p) {
    Input& input = engine_->input();
    if (id != kPrimaryPointer) {
        input.fingerEvent(id, TouchPhase::Moved, p);
        return;
    }
    if (input.touchPlatform())
        input.fingerEvent(kFirstTouchFinger, TouchPhase::Moved, p);
    input.mouseMove(p);
}

void AutomationRunner::pointerUp(int id, glm::vec2 p) {
    Input& input = engine_->input();
    bool touch = input.touchPlatform();
    if (id != kPrimaryPointer) {
        input.fingerEvent(id, TouchPhase::Ended, p);
        return;
    }
    if (touch)
        input.fingerEvent(kFirstTouchFinger, TouchPhase::Ended, p);
    input.mouseButtonEvent(0, false, p, !touch);
}

} // namespace tw
