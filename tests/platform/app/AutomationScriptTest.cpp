/*
 * Feeds script text to AutomationScript::parse and checks both ways out: a DataError for text it
 * must refuse, and a list of filled-in commands for text it must accept. The refusals run from one
 * table, each row parsed on its own against a registry holding the scene types and one global set.
 * The accepted script is a single text that covers each command once or more, and its results are
 * read back by index, so the order of its lines matters to the checks below it.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationScript.h"
#include "platform/core/DataError.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace tw::test {
namespace {

using Kind = AutomationCommand::Kind;
using PathKind = AutomationPath::Kind;

TEST(AutomationScriptTest, ErrorsNameTheFileLineAndProblem) {
    TypeRegistry registry;
    registerSceneTypes(registry);
    // The registry is handed this variable's address, and static storage keeps it valid for as
    // long as the registry lives.
    static int level = 0;
    // Gives the table a known global set with one int field, so rows can fail on the value
    // (Globals.level == three) or on the field name (Globals.lives) rather than on an unknown set.
    registry.globals("Globals").field("level", &level);

    struct Case {
        std::string text;
        int line;
        // A piece of the expected message, not the whole of it, so wording around it may change
        // without breaking the row.
        const char* problem;
    };
    // Not const, because one more row is built at run time and appended below. Each row has a
    // single faulty line, since parsing ends at the first error thrown.
    std::vector<Case> cases = {
        {"wait 1\njump 3\n", 2, "unknown command \"jump\""},
        {"# comment\n\ntap\n", 3, "tap needs TARGET"},
        {"hold Button\n", 1, "hold needs SECONDS"},
        {"wait soon\n", 1, "SECONDS must be a number, got \"soon\""},
        {"wait -1\n", 1, "must not be negative"},
        {"frames 2.5\n", 1, "N must be a whole number"},
        {"touch 0 press 10 10\n", 1, "expected down, move or up, got \"press\""},
        {"drag 1 0 0 10\n", 1, "drag needs Y2"},
        {"mouse down 1 2 7\n", 1, "BUTTON is 0 (left)"},
        {"key hold space\n", 1, "expected down or up"},
        {"tilt 0 0\n", 1, "tilt needs Z"},
        {"frames 1\nexpect scene = \"a\"\n", 2, "unknown comparison \"=\""},
        {"expect scene ==\n", 1, "expect needs VALUE"},
        {"expect Globals.level == three\n", 1, "VALUE must be a number"},
        {"expect scene < \"b\"\n", 1, "comparison < needs a number"},
        {"expect object A flying == true\n", 1, "expected active, exists, position, rotation or localPosition"},
        {"expect object A active == 1\n", 1, "compares with true or false"},
        {"set object A exists false\n", 1, "can be read but not set"},
        {"set object A position [0, 0, 0]\n", 1, "\"object ... position\" can be read but not set"},
        {"set timescale \"fast\"\n", 1, "needs a number"},
        {"print Nothing.field\n", 1, "unknown component type or global set \"Nothing\""},
        {"print Camera.zoom\n", 1, "has no field \"zoom\" (fields: enabled, fieldOfView"},
        {"print Globals.lives\n", 1, "\"Globals\" has no field \"lives\" (fields: level)"},
        {"print justaword\n", 1, "unknown PATH \"justaword\""},
        {"tap \"Main Camera\n", 1, "a quoted string is not closed"},
        {"wait 1 2\n", 1, "unexpected \"2\" after wait's arguments"},
        // Values past what the game can hold are refused here, not wrapped or left to abort later.
        {"set volume 1e309\n", 1, "VALUE must be a number"},
        {"expect prefs coins == 1e309\n", 1, "number too large"},
        {"set prefs coins 2147483648\n", 1, "whole number in -2147483648..2147483647, got 2147483648"},
        {"set prefs speed -1e39\n", 1, "within the float range"},
        {"set scene 99999999999\n", 1, "set scene needs a scene name in quotes or a build index"},
        {"set timescale 1e30\n", 1, "needs a number in 0..100"},
        {"frames 99999999999999999999\n", 1, "N must be in 0..216000"},
        {"wait 1e300\n", 1, "SECONDS must be in 0..3600"},
        {"touch 4294967297 down 1 1\n", 1, "ID must be in 0..63"},
        {"tilt 0 1e39 0\n", 1, "Y must be a number within the float range"},
        {"axis Vertical 1.5\n", 1, "VALUE must be in -1..1, got 1.5"},
        {"axis LookX\n", 1, "axis needs VALUE"},
        {"expect object A active.0 == true\n", 1, "only position, rotation and localPosition can be stepped into"},
    };
    // Well-formed JSON, 10000 arrays inside one another. It has to be turned down for its depth,
    // with an ordinary DataError, and the expected message puts the limit at 100 levels.
    const std::string deepValue = std::string(10000, '[') + std::string(10000, ']');
    cases.push_back({"expect Globals.level == " + deepValue + "\n", 1, "nested deeper than 100 levels"});
    for (const Case& c : cases) {
        try {
            // The registry lets the parser look up component types, global sets and their fields,
            // which the rows with Nothing.field, Camera.zoom and Globals.lives depend on.
            AutomationScript::parse(c.text, "bad.tws", &registry);
            // Reached when parse returns normally. The failure is not fatal, so the remaining rows
            // still run; an exception other than DataError would leave the loop and end the test.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const DataError& e) {
            // The place is compared whole, for example "bad.tws:2" for the unknown command jump on
            // the second line.
            EXPECT_EQ(e.where(), "bad.tws:" + std::to_string(c.line)) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos)
                << c.text << "\n  message: " << e.what() << "\n  wanted: " << c.problem;
        }
    }
}

TEST(AutomationScriptTest, ReadsEveryCommandWithItsArguments) {
    const char* text = R"(# a comment line
wait 0.5            # trailing comment
frames 3
tap HUD/FireButton
tap "Main Camera" 0.25
hold tag:FireButton 2
touch 2 move 10.5 20
drag 1 0 0 100 50 0.5
mouse up 3 4 1
key down Space
tilt 0 -1 0.5
set Player:Boat.speed [1, 2, 3]
expect "Main Camera":Camera.rect.2 >= 0.5
expect prefs coins != "#ff0000 # not a comment"
print object HUD/Panel exists
set timescale 0
axis LookX -0.5
)";
    // Parsed without a registry, so Player:Boat.speed is accepted although no Boat type has been
    // registered here.
    AutomationScript s = AutomationScript::parse(text, "all.tws");
    const auto& c = s.commands();
    // Seventeen lines, one of them a comment, leave sixteen commands. A wrong count must stop the
    // test here, because the checks below index the list directly.
    ASSERT_EQ(c.size(), 16u);

    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].target, "HUD/FireButton");
    EXPECT_DOUBLE_EQ(c[2].seconds, 0.1) << "a tap lasts 0.1 s unless told";
    EXPECT_EQ(c[3].target, "Main Camera");
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.25);
    EXPECT_EQ(c[4].kind, Kind::Hold);
    EXPECT_EQ(c[4].target, "tag:FireButton");
    EXPECT_EQ(c[5].id, 2);
    EXPECT_EQ(c[5].action, AutomationCommand::Action::Move);
    EXPECT_FLOAT_EQ(c[5].x1, 10.5f);
    // For drag 1 0 0 100 50 0.5 the arguments are the finger id, the start point, the end point
    // and the duration, so the end lands in x2 and y2.
    EXPECT_FLOAT_EQ(c[6].x2, 100.0f);
    EXPECT_FLOAT_EQ(c[6].y2, 50.0f);
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
    // The button comes last in mouse up 3 4 1 and is kept in the same id member that holds the
    // finger of a touch.
    EXPECT_EQ(c[7].id, 1) << "mouse button";
    EXPECT_EQ(c[7].action, AutomationCommand::Action::Up);
    EXPECT_EQ(c[8].target, "space") << "key names are lower case";
    // Tilt reuses the point members for its three numbers: the second goes to y1 and the third to
    // x2.
    EXPECT_FLOAT_EQ(c[9].y1, -1.0f);
    EXPECT_FLOAT_EQ(c[9].x2, 0.5f);

    // Player:Boat.speed splits at the colon into the object and the rest, then at the dot into the
    // component type and the field.
    EXPECT_EQ(c[10].path.kind, PathKind::Field);
    EXPECT_EQ(c[10].path.target, "Player");
    EXPECT_EQ(c[10].path.owner, "Boat");
    EXPECT_EQ(c[10].path.field, "speed");
    EXPECT_EQ(c[10].value, nlohmann::json::parse("[1, 2, 3]"));

    EXPECT_EQ(c[11].path.target, "Main Camera");
    EXPECT_EQ(c[11].path.owner, "Camera");
    // What follows the field name is kept as a list of text steps, so the index in rect.2 stays
    // the string "2".
    EXPECT_EQ(c[11].path.sub, std::vector<std::string>{"2"});
    EXPECT_EQ(c[11].op, AutomationCommand::Op::Ge);

    EXPECT_EQ(c[12].path.kind, PathKind::Prefs);
    EXPECT_EQ(c[12].path.field, "coins");
    EXPECT_EQ(c[12].value, "#ff0000 # not a comment") << "a # inside quotes is not a comment";
    // Reading whether an object exists is allowed in print, while the error table shows that set
    // refuses the same path.
    EXPECT_EQ(c[13].path.kind, PathKind::ObjectExists);
    EXPECT_EQ(c[13].path.target, "HUD/Panel");
    EXPECT_EQ(c[14].path.kind, PathKind::TimeScale);
    EXPECT_EQ(c[15].kind, Kind::Axis);
    EXPECT_EQ(c[15].target, "LookX") << "axis names keep their case";
    EXPECT_FLOAT_EQ(c[15].x1, -0.5f);
}

} // namespace
} // namespace tw::test
