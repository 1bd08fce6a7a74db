#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/fwd.h"

namespace tw {

/// Where a script value is read or written:
///   scene | timescale | volume            the active scene's name, the time scale, the master volume
///   prefs KEY                             a stored setting
///   object TARGET active|exists           whether the object is active in the hierarchy / there at all
///   SET.FIELD[.SUB...]                    a field of a registered global set ("Globals.score")
///   TYPE.FIELD[.SUB...]                   a field of the first component of that type in the scene
///   TARGET:TYPE.FIELD[.SUB...]            a field of the first such component on TARGET
/// SUB steps into the field's JSON form: an array index or a record field name.
struct AutomationPath {
    enum class Kind {
        Scene,
        TimeScale,
        Volume,
        Prefs,
        ObjectActive,
        ObjectExists,
        Global,
        Field,
        ObjectPosition,      // world position, read only
        ObjectRotation,      // world rotation as Euler degrees, read only
        ObjectLocalPosition, // position in the parent's frame, read only
    };
    Kind kind = Kind::Scene;
    std::string target;           // TARGET of object and TARGET:TYPE.FIELD paths; empty: first in the scene
    std::string owner;            // the global set or the component type
    std::string field;            // field name, or the prefs key
    std::vector<std::string> sub; // steps into the field's JSON value
    std::string text;             // as written in the script, for messages
};

/// One line of an automation script.
struct AutomationCommand {
    enum class Kind { Wait, Frames, Tap, Hold, Touch, Drag, Mouse, Key, Tilt, Set, Expect, Print, Wheel, Axis };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    enum class Action { Down, Move, Up };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;     // the line as written, without its comment
    double seconds = 0;   // wait, tap, hold, drag
    long long frames = 0; // frames
    std::string target;   // tap, hold; key name for key; device axis name for axis
    int id = 0;           // touch and drag finger id; mouse button
    bool buttonOnly = false; // mouse: the button alone, without its stand-in touch (a touch screen's finger)
    Action action = Action::Down;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // screen pixels, origin bottom-left; tilt uses x1 y1 x2 as x y z,
                                          // wheel x1 as its clicks, axis x1 as its value
    AutomationPath path;                  // set, expect, print
    Op op = Op::Eq;                       // expect
    nlohmann::json value;                 // set, expect
};

/// A parsed automation script: one command a line, "#" starts a comment (outside quoted strings).
///
///     wait SECONDS                  frames N
///     tap TARGET [SECONDS]          hold TARGET SECONDS
///     touch ID down|move|up X Y     drag ID X1 Y1 X2 Y2 SECONDS
///     mouse down|up|move X Y [BUTTON] [button-only]
///     key down|up NAME              tilt X Y Z
///     wheel CLICKS                  (mouse wheel; positive away from the player)
///     axis NAME VALUE               (a device axis such as a game controller's stick, -1..1)
///     set PATH VALUE                expect PATH OP VALUE      print PATH
///
/// TARGET is an object name, a slash path ("Panel/OkButton") or "tag:TAG"; a name with spaces is
/// written in double quotes. VALUE is JSON: a number, true/false, a "quoted string", an array or an
/// object. OP is one of == != < <= > >=.
class AutomationScript {
public:
    /// Parses script text; `file` names it in errors. With a registry, global set, component type and
    /// field names are checked too. Throws DataError "file:LINE: problem" at the first bad line.
    static AutomationScript parse(const std::string& text, const std::string& file,
                                  const TypeRegistry* registry = nullptr);
    /// Reads and parses a file; an unreadable file is a DataError too.
    static AutomationScript load(const std::string& path, const TypeRegistry* registry = nullptr);

    const std::string& file() const { return file_; }
    const std::vector<AutomationCommand>& commands() const { return commands_; }

private:
    std::string file_;
    std::vector<AutomationCommand> commands_;
};

/// The text of a comparison operator ("<=").
const char* opText(AutomationCommand::Op op);

} // namespace tw
