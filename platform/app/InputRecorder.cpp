/*
 * Builds the replay script in memory and writes it out in one go. The constructor hooks the
 * input's event tap, each event that is not derived appends a line through record(), and
 * waitUntil() first adds a wait when the event belongs to a later frame than the script has
 * reached. Only finish() writes the file, so destroying a recorder without it saves nothing. The
 * tap's callback captures this object, so finish() and the destructor both clear it, and the Input
 * must outlive the recorder.
 */
#include "platform/app/InputRecorder.h"

#include <cstdio>
#include <fstream>
#include <string_view>

namespace tw {
namespace {

// Nine significant digits bring every float back bit for bit when the script is read.
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", double(v));
    return b;
}

std::string point(glm::vec2 p) { return num(p.x) + " " + num(p.y); }

// Controller buttons are named "pad a", "pad start": a name with a space is one quoted word.
std::string keyWord(std::string_view key) {
    if (key.find_first_of(" \t#") == std::string_view::npos)
        return std::string(key);
    return "\"" + std::string(key) + "\"";
}

} // namespace

InputRecorder::InputRecorder(Input& input, std::string path)
    : input_(&input), path_(std::move(path)), at_(input.framesBegun()) {
    text_ = "# input recorded by tidewatch --record; replay with --script and the same scene, mission, seed and "
            "frame step\n";
    input_->setEventTap([this](const InputEvent& e) { record(e); });
}

InputRecorder::~InputRecorder() { input_->setEventTap(nullptr); }

// Waits are relative: with at_ at 10, an event of frame 14 adds "frames 4" and moves at_ to 14.
// More events of frame 14 then add no wait and replay in that same frame.
void InputRecorder::waitUntil(long long frame) {
    if (frame > at_) {
        text_ += "frames " + std::to_string(frame - at_) + "\n";
        at_ = frame;
    }
}

void InputRecorder::record(const InputEvent& e) {
    if (e.derived)
        return;
    waitUntil(e.frame);
    switch (e.kind) {
    case InputEvent::Kind::MouseMove: text_ += "mouse move " + point(e.position) + "\n"; break;
    case InputEvent::Kind::MouseButton:
        text_ += std::string("mouse ") + (e.pressed ? "down " : "up ") + point(e.position) + " " + std::to_string(e.id) +
                 (e.standInTouch ? "" : " button-only") + "\n";
        break;
    case InputEvent::Kind::Finger: {
        // A cancelled touch is written as a plain "up", so the replay does not tell it from an
        // ended one.
        const char* action = e.phase == TouchPhase::Began                                         ? "down"
                             : e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled ? "up"
                                                                                                 : "move";
        text_ += "touch " + std::to_string(e.id) + " " + action + " " + point(e.position) + "\n";
        break;
    }
    case InputEvent::Kind::Key:
        text_ += std::string("key ") + (e.pressed ? "down " : "up ") + keyWord(e.key) + "\n";
        break;
    case InputEvent::Kind::Wheel: text_ += "wheel " + num(e.clicks) + "\n"; break;
    case InputEvent::Kind::Tilt:
        text_ += "tilt " + num(e.tilt.x) + " " + num(e.tilt.y) + " " + num(e.tilt.z) + "\n";
        break;
    case InputEvent::Kind::Axis: text_ += "axis " + std::string(e.key) + " " + num(e.value) + "\n"; break;
    }
}

bool InputRecorder::finish(std::string& error) {
    input_->setEventTap(nullptr);
    waitUntil(input_->framesBegun());
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text_;
    out.close();
    // Tested after close(), because buffered text may only reach the disk, and fail, at that
    // point.
    if (!out) {
        error = "cannot write the input recording " + path_;
        return false;
    }
    return true;
}

} // namespace tw
