/*
 * Turns script text into a list of checked commands, or throws DataError with file and line at the
 * first bad one, so a mistake in the last line yields no script at all. Each line loses its
 * comment, is cut into tokens and goes to its own LineParser, which picks the command by the first
 * token and consumes the others left to right through one cursor. Tokens keep their offsets
 * because values and paths are also taken from the raw text. Given a type registry, the parser
 * checks type and field names too.
 */
#include "platform/app/AutomationScript.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
namespace {

using Json = nlohmann::json;
using Command = AutomationCommand;

constexpr double kDefaultTapSeconds = 0.1; // a quick finger press
constexpr double kMaxSeconds = 3600.0;     // longest wait, hold or drag a script may ask (seconds)
constexpr long long kMaxFrames = 216000;   // longest "frames N": an hour at 60 frames a second
constexpr long long kMaxFingerId = 63;     // finger ids a touch screen reports are small
constexpr double kMaxTimeScale = 100.0;    // faster than this, a frame owes more fixed steps than it runs

// For "Main Camera":Camera.depth the text is Main Camera:Camera.depth, while begin and end still
// span the quotes, so the original spelling can be cut from the line.
struct Token {
    std::string text; // quotes removed
    size_t begin = 0; // offsets into the line, quotes included
    size_t end = 0;
};

// Cuts the comment: the first '#' that is not inside a double-quoted string.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Skips the escaped character, so \" inside a string does not close it. Outside quotes a
        // backslash is an ordinary character. tokenize() follows the same quoting rule, and the
        // two must agree on where a string ends.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    // A line with an unclosed quote also ends up here whole, and tokenize() then reports it.
    return line;
}

// Whitespace separates tokens; double quotes group (so "Main Camera":Camera.depth is one token).
std::vector<Token> tokenize(const std::string& line, std::string& error) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Quotes may open and close in the middle of a token. An empty pair of quotes still makes
        // a token, one with empty text.
        Token t;
        t.begin = i;
        bool quoted = false;
        for (; i < line.size(); ++i) {
            char c = line[i];
            if (!quoted && std::isspace(static_cast<unsigned char>(c)))
                break;
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i + 1 < line.size()) {
                // The backslash is dropped and the next character is kept as it is, so \n gives
                // the letter n. JSON escapes are unaffected, because value() reads the raw line
                // instead of the token text.
                t.text += line[++i];
            } else {
                t.text += c;
            }
        }
        if (quoted) {
            // The empty result looks the same as that of a blank line, so the caller has to look
            // at error first.
            error = "a quoted string is not closed";
            return {};
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A value quoted in a message: at most 60 characters of it.
std::string shortened(const std::string& s) {
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// A JSON whole number that an int holds.
bool fitsInt(const Json& v) {
    // Unsigned values are tested first: 18446744073709551615 read as a signed 64-bit number would
    // become -1 and pass the range test below. A float such as 5.0 is not a whole number here and
    // gives false.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
}

// Parses one line into one command. The tokens must not be empty, and their offsets must refer to
// the very text passed with them. next_ is the cursor: the index of the first token not yet
// consumed, with the command name at 0. A null registry turns off the checks of type and field
// names.
class LineParser {
public:
    LineParser(std::string file, int line, std::string text, std::vector<Token> tokens, const TypeRegistry* registry)
        : file_(std::move(file)), line_(line), text_(std::move(text)), tokens_(std::move(tokens)), registry_(registry) {
    }

    Command parse() {
        Command c;
        c.line = line_;
        c.text = trim(text_);
        const std::string& name = tokens_[0].text;
        next_ = 1;
        if (name == "wait") {
            c.kind = Command::Kind::Wait;
            c.seconds = seconds("SECONDS");
        } else if (name == "frames") {
            c.kind = Command::Kind::Frames;
            c.frames = whole("N", 0, kMaxFrames);
        } else if (name == "tap") {
            c.kind = Command::Kind::Tap;
            c.target = word("TARGET");
            // The duration is optional for tap but required for hold. The runner treats both alike
            // once they have one.
            c.seconds = more() ? seconds("SECONDS") : kDefaultTapSeconds;
        } else if (name == "hold") {
            c.kind = Command::Kind::Hold;
            c.target = word("TARGET");
            c.seconds = seconds("SECONDS");
        } else if (name == "touch") {
            c.kind = Command::Kind::Touch;
            c.id = int(whole("ID", 0, kMaxFingerId));
            c.action = action("down, move or up", true);
            c.x1 = number("X");
            c.y1 = number("Y");
        } else if (name == "drag") {
            c.kind = Command::Kind::Drag;
            c.id = int(whole("ID", 0, kMaxFingerId));
            c.x1 = number("X1");
            c.y1 = number("Y1");
            c.x2 = number("X2");
            c.y2 = number("Y2");
            c.seconds = seconds("SECONDS");
        } else if (name == "mouse") {
            c.kind = Command::Kind::Mouse;
            c.action = action("down, up or move", true);
            c.x1 = number("X");
            c.y1 = number("Y");
            // The wide range lets a 3 through to the message below, which names the buttons. A
            // missing BUTTON means 0.
            c.id = more() ? int(whole("BUTTON", 0, INT_MAX)) : 0;
            if (c.id > 2)
                fail("BUTTON is 0 (left), 1 (right) or 2 (middle), got " + tokens_[next_ - 1].text);
            // The flag needs an explicit BUTTON before it: in "mouse down 10 20 button-only" the
            // word would be read as the button and rejected as no whole number.
            if (more()) {
                if (word("button-only") != "button-only")
                    fail("after BUTTON only \"button-only\" may follow, got " + tokens_[next_ - 1].text);
                c.buttonOnly = true;
            }
        } else if (name == "key") {
            c.kind = Command::Kind::Key;
            c.action = action("down or up", false);
            c.target = word("NAME");
            // Key names match without regard to case: "Space" is stored as "space". The cast to
            // unsigned char is needed because tolower is undefined for negative char values.
            for (auto& ch : c.target)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
        } else if (name == "wheel") {
            c.kind = Command::Kind::Wheel;
            c.x1 = number("CLICKS");
        } else if (name == "axis") {
            c.kind = Command::Kind::Axis;
            c.target = word("NAME");
            c.x1 = number("VALUE");
            if (c.x1 < -1.0f || c.x1 > 1.0f)
                fail("VALUE must be in -1..1, got " + tokens_[next_ - 1].text);
        } else if (name == "tilt") {
            c.kind = Command::Kind::Tilt;
            c.x1 = number("X");
            c.y1 = number("Y");
            // The command has no z field, so Z travels in x2, and the runner puts the vector
            // together from x1, y1 and x2.
            c.x2 = number("Z");
        } else if (name == "set") {
            c.kind = Command::Kind::Set;
            c.path = path();
            // These paths are refused while parsing, so a script that tries to set them fails
            // before anything runs.
            if (c.path.kind == AutomationPath::Kind::ObjectExists)
                fail("\"object ... exists\" can be read but not set");
            if (c.path.kind == AutomationPath::Kind::ObjectPosition ||
                c.path.kind == AutomationPath::Kind::ObjectRotation ||
                c.path.kind == AutomationPath::Kind::ObjectLocalPosition)
                fail("\"object ... " + c.path.field + "\" can be read but not set");
            c.value = value();
            checkSetValue(c);
            return c; // value() took the rest of the line
        } else if (name == "expect") {
            c.kind = Command::Kind::Expect;
            c.path = path();
            c.op = op();
            c.value = value();
            checkExpectValue(c);
            return c;
        } else if (name == "print") {
            c.kind = Command::Kind::Print;
            c.path = path();
        } else {
            fail("unknown command \"" + name +
                 "\" (commands: wait, frames, tap, hold, touch, drag, mouse, key, wheel, axis, tilt, set, expect, "
                 "print)");
        }
        // Catches surplus words, as in "frames 5 6". Set and expect return earlier because their
        // value takes the whole rest of the line.
        if (more())
            fail("unexpected \"" + tokens_[next_].text + "\" after " + name + "'s arguments");
        return c;
    }

private:
    // Being noreturn, it lets action(), op() and value() end in a call to it without a return
    // statement, and lets code after a failed check rely on that check.
    [[noreturn]] void fail(const std::string& problem) const {
        throw DataError(file_ + ":" + std::to_string(line_), problem);
    }

    bool more() const { return next_ < tokens_.size(); }

    // Consumes the next token, or fails with a message such as "wait needs SECONDS". Afterwards
    // the consumed token is at next_ - 1, which later range messages use to quote it.
    const Token& take(const char* what) {
        if (!more())
            fail(tokens_[0].text + " needs " + what);
        return tokens_[next_++];
    }

    std::string word(const char* what) { return take(what).text; }

    double real(const char* what) {
        const Token& t = take(what);
        const char* s = t.text.c_str();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        // The end pointer must reach the end of the token, so "5s" is rejected. The finite test
        // rejects "nan" and "inf", and also "1e999", which strtod turns into infinity.
        if (t.text.empty() || end != s + t.text.size() || !std::isfinite(v))
            fail(std::string(what) + " must be a number, got \"" + t.text + "\"");
        return v;
    }

    // Screen coordinates and tilt: any number a float holds.
    float number(const char* what) {
        double v = real(what);
        // A value such as 1e39 is a finite double but becomes infinite as a float, so it passes
        // real() and is stopped here.
        if (!std::isfinite(float(v)))
            fail(std::string(what) + " must be a number within the float range, got " + tokens_[next_ - 1].text);
        return float(v);
    }

    // Both ends are allowed: 0 and 3600 pass, and 3600.5 does not.
    double seconds(const char* what) {
        double v = real(what);
        if (v < 0)
            fail(std::string(what) + " must not be negative, got " + tokens_[next_ - 1].text);
        if (v > kMaxSeconds)
            fail(std::string(what) + " must be in 0.." + std::to_string(int(kMaxSeconds)) + ", got " +
                 tokens_[next_ - 1].text);
        return v;
    }

    long long whole(const char* what, long long min, long long max) {
        const Token& t = take(what);
        const char* s = t.text.c_str();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE
        // would reject a good number.
        errno = 0;
        // Base 10 stops at the first other character, so "1.5" and "0x10" leave a rest and are
        // rejected. Callers that cast the result to int pass a max of at most INT_MAX.
        long long v = std::strtoll(s, &end, 10);
        if (t.text.empty() || end != s + t.text.size())
            fail(std::string(what) + " must be a whole number, got \"" + t.text + "\"");
        if (errno == ERANGE || v < min || v > max)
            fail(std::string(what) + " must be in " + std::to_string(min) + ".." + std::to_string(max) + ", got " +
                 t.text);
        return v;
    }

    // The allowed text serves both messages, for a missing word and for a wrong one. Without
    // withMove, "move" is an error, as for key.
    Command::Action action(const char* allowed, bool withMove) {
        const std::string& a = word(allowed);
        if (a == "down")
            return Command::Action::Down;
        if (a == "up")
            return Command::Action::Up;
        if (withMove && a == "move")
            return Command::Action::Move;
        fail(std::string("expected ") + allowed + ", got \"" + a + "\"");
    }

    // The operator must be a word of its own, set off by whitespace, and it is compared whole, so
    // "<" does not match "<=".
    Command::Op op() {
        const std::string& o = word("OP (== != < <= > >=) and VALUE");
        static const std::pair<const char*, Command::Op> ops[] = {{"==", Command::Op::Eq}, {"!=", Command::Op::Ne},
                                                                  {"<", Command::Op::Lt},  {"<=", Command::Op::Le},
                                                                  {">", Command::Op::Gt},  {">=", Command::Op::Ge}};
        for (auto& [text, value] : ops)
            if (o == text)
                return value;
        fail("unknown comparison \"" + o + "\" (use == != < <= > >=)");
    }

    // The rest of the line as one JSON value.
    Json value() {
        if (!more())
            fail(tokens_[0].text + " needs VALUE");
        // Cuts from the raw line because JSON needs its quotes and spaces: "Main Menu" keeps its
        // quotes and [1, 2] spans two tokens. A bare word like Menu is not JSON and fails.
        std::string raw = trim(text_.substr(tokens_[next_].begin));
        // Marks all tokens as consumed, since the value owns the rest of the line.
        next_ = tokens_.size();
        try {
            return parseJson(raw, "VALUE");
        } catch (const DataError& e) {
            fail("VALUE must be a number, true, false, a \"quoted string\" or a JSON array, got " + shortened(raw) +
                 " (" + e.problem() + ")");
        }
    }

    // Wraps pathWords() to add the source text. The words are parsed first, so a missing path has
    // already failed before the tokens are indexed. For object "Main Camera" active the text runs
    // from the first token's begin to the last one's end, quotes included.
    AutomationPath path() {
        AutomationPath p;
        size_t firstIndex = next_;
        p = pathWords();
        // Messages quote the path as the script wrote it.
        p.text = text_.substr(tokens_[firstIndex].begin, tokens_[next_ - 1].end - tokens_[firstIndex].begin);
        return p;
    }

    // The first word selects the form. A word that is none of the keywords is taken as TYPE.FIELD,
    // with an optional target before it.
    AutomationPath pathWords() {
        AutomationPath p;
        const Token& first = take("PATH");
        if (first.text == "scene") {
            p.kind = AutomationPath::Kind::Scene;
        } else if (first.text == "timescale") {
            p.kind = AutomationPath::Kind::TimeScale;
        } else if (first.text == "volume") {
            p.kind = AutomationPath::Kind::Volume;
        } else if (first.text == "prefs") {
            p.kind = AutomationPath::Kind::Prefs;
            p.field = word("a settings KEY after prefs");
        } else if (first.text == "object") {
            p.target = word("TARGET and active, exists, position, rotation or localPosition after object");
            std::string what = word("active, exists, position, rotation or localPosition after object TARGET");
            // The pose's vectors may be stepped into like a field: "rotation.1" is the heading.
            if (size_t dot = what.find('.'); dot != std::string::npos) {
                // "rotation.1" becomes the field rotation with sub holding "1". The cut must come
                // before the comparisons below, which expect the bare name.
                std::stringstream ss(what.substr(dot + 1));
                for (std::string part; std::getline(ss, part, '.');)
                    p.sub.push_back(part);
                what.resize(dot);
                if (what != "position" && what != "rotation" && what != "localPosition")
                    fail("only position, rotation and localPosition can be stepped into, got \"" + what + ".\"");
            }
            if (what == "active")
                p.kind = AutomationPath::Kind::ObjectActive;
            else if (what == "exists")
                p.kind = AutomationPath::Kind::ObjectExists;
            else if (what == "position")
                p.kind = AutomationPath::Kind::ObjectPosition;
            else if (what == "rotation")
                p.kind = AutomationPath::Kind::ObjectRotation;
            else if (what == "localPosition")
                p.kind = AutomationPath::Kind::ObjectLocalPosition;
            else
                fail("expected active, exists, position, rotation or localPosition after object " + p.target +
                     ", got \"" + what + "\"");
            p.field = what;
        } else {
            fieldPath(first.text, p);
        }
        return p;
    }

    void fieldPath(const std::string& text, AutomationPath& p) {
        std::string rest = text;
        // Splits at the last colon, so a target may contain colons itself: A:B:Camera.depth has
        // the target A:B. Dots in the target do no harm either, as only the part after the colon
        // is split.
        size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            p.target = text.substr(0, colon);
            rest = text.substr(colon + 1);
            if (p.target.empty())
                fail("PATH \"" + text + "\" has an empty TARGET before ':'");
        }
        std::vector<std::string> parts;
        std::stringstream ss(rest);
        for (std::string part; std::getline(ss, part, '.');)
            parts.push_back(part);
        // The size test must come first: it covers an empty rest, for which parts[0] and back()
        // would be invalid. getline yields no empty last part, so a trailing dot shows only in
        // rest itself.
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty() || rest.back() == '.')
            fail("unknown PATH \"" + text +
                 "\" (expected scene, timescale, volume, prefs KEY, object TARGET active|exists, TYPE.FIELD "
                 "or TARGET:TYPE.FIELD)");
        p.owner = parts[0];
        p.field = parts[1];
        // Everything after the field steps into its value: Camera.color.r gives the owner Camera,
        // the field color and sub with r. These steps are not checked here.
        p.sub.assign(parts.begin() + 2, parts.end());
        p.kind = AutomationPath::Kind::Field;
        // Without a registry the kind stays Field, and the type and field names go unchecked at
        // this point.
        if (!registry_)
            return;
        // A global set takes precedence over a component type of the same name, but only for a
        // path without a target. With a target the owner must be a component type.
        if (p.target.empty()) {
            if (const GlobalFields* g = registry_->findGlobals(p.owner)) {
                p.kind = AutomationPath::Kind::Global;
                if (!g->find(p.field)) {
                    std::string names;
                    for (auto& e : g->entries())
                        names += (names.empty() ? "" : ", ") + e.name;
                    fail("\"" + p.owner + "\" has no field \"" + p.field + "\" (fields: " + names + ")");
                }
                return;
            }
        }
        const TypeDescription* type = registry_->find(p.owner);
        if (!type)
            fail("unknown component type or global set \"" + p.owner + "\" in PATH \"" + text + "\"");
        if (!type->field(p.field)) {
            std::string names;
            for (auto& f : type->fields())
                names += (names.empty() ? "" : ", ") + f.name;
            fail("component type \"" + p.owner + "\" has no field \"" + p.field + "\" (fields: " + names + ")");
        }
    }

    // Checks what can be judged without a running engine, so that a bad value stops the script
    // before it starts.
    void checkSetValue(const Command& c) const {
        using K = AutomationPath::Kind;
        const Json& v = c.value;
        switch (c.path.kind) {
        case K::Scene:
            if (!v.is_string() && !fitsInt(v))
                fail("set scene needs a scene name in quotes or a build index");
            break;
        case K::TimeScale:
            // The type test must precede get<double>(), which throws on a string or another
            // non-number. Both 0 and 100 are accepted.
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kMaxTimeScale)
                fail("set timescale needs a number in 0.." + std::to_string(int(kMaxTimeScale)) + ", got " +
                     shortened(v.dump()));
            break;
        case K::Volume:
            if (!v.is_number())
                fail("set " + c.path.text + " needs a number");
            break;
        case K::Prefs:
            if (!v.is_number() && !v.is_string() && !v.is_null())
                fail("set prefs needs a number, a \"quoted string\" or null (delete the key)");
            // Stored whole numbers are 32-bit; a larger one must not wrap around to a negative.
            if (v.is_number_integer() && !fitsInt(v))
                fail("set prefs needs a whole number in " + std::to_string(INT_MIN) + ".." + std::to_string(INT_MAX) +
                     ", got " + v.dump());
            // Covers floats only, as whole numbers were bounded above: 1e39 is rejected because it
            // would be infinite as a float.
            if (v.is_number_float() && !std::isfinite(float(v.get<double>())))
                fail("set prefs needs a number within the float range, got " + v.dump());
            break;
        case K::ObjectActive:
            if (!v.is_boolean())
                fail("set object ... active needs true or false");
            break;
        // Field and Global values pass unchecked. If one does not fit, AutomationAccess reports it
        // when the command runs.
        default:
            break;
        }
    }

    void checkExpectValue(const Command& c) const {
        bool ordering = c.op != Command::Op::Eq && c.op != Command::Op::Ne;
        // JSON true is not a number, so "< true" is refused although == accepts it.
        if (ordering && !c.value.is_number())
            fail(std::string("comparison ") + opText(c.op) + " needs a number, got " + c.value.dump());
        using K = AutomationPath::Kind;
        // Together with the test above this leaves == and != for active and exists: "> 0" passes
        // the first test but fails here, and "> true" fails the first.
        if ((c.path.kind == K::ObjectActive || c.path.kind == K::ObjectExists) && !c.value.is_boolean())
            fail("expect " + c.path.text + " compares with true or false");
    }

    std::string file_;
    int line_;
    std::string text_;
    std::vector<Token> tokens_;
    const TypeRegistry* registry_;
    size_t next_ = 1;
};

} // namespace

// The inverse of the table in op(), used in messages. A new operator has to be added to both.
const char* opText(AutomationCommand::Op op) {
    switch (op) {
    case AutomationCommand::Op::Eq:
        return "==";
    case AutomationCommand::Op::Ne:
        return "!=";
    case AutomationCommand::Op::Lt:
        return "<";
    case AutomationCommand::Op::Le:
        return "<=";
    case AutomationCommand::Op::Gt:
        return ">";
    case AutomationCommand::Op::Ge:
        return ">=";
    }
    return "?";
}

AutomationScript AutomationScript::parse(const std::string& text, const std::string& file,
                                         const TypeRegistry* registry) {
    AutomationScript script;
    script.file_ = file;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts blank and comment lines too, so the numbers in messages match the file.
        ++number;
        std::string body = stripComment(line);
        std::string error;
        std::vector<Token> tokens = tokenize(body, error);
        if (!error.empty())
            throw DataError(file + ":" + std::to_string(number), error);
        if (tokens.empty())
            continue;
        // The offsets in tokens refer to body, so body is passed on and not line. A carriage
        // return left by getline counts as whitespace in tokenize() and is trimmed from values.
        script.commands_.push_back(LineParser(file, number, body, std::move(tokens), registry).parse());
    }
    return script;
}

// The path also becomes the file name in every message about the script. An empty file gives a
// script without commands, which the runner finishes at its first call.
AutomationScript AutomationScript::load(const std::string& path, const TypeRegistry* registry) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError(path, "cannot read the script");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path, registry);
}

} // namespace tw
