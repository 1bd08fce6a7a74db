/*
 * Runs small automation scripts against a live headless scene and checks what they did to it. The
 * fixture registers a counting component and two globals, then builds a world camera, a HUD camera
 * and a few named objects for scripts to address. Its run() parses the text, lets the runner act
 * before each frame of a HeadlessDriver and returns the frame count, printed lines, failures and
 * exit code. Tests compare those with the component's counters and the engine's state, so that a
 * script's own expectations are confirmed from outside. The final test needs no engine and covers
 * value comparison and formatting.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationRunner.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/scene/Camera.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

// Counts what reaches it through the input, as a touch control would read it.
class TouchCounter : public Behaviour {
public:
    int began = 0;
    int ended = 0;
    int mouseDowns = 0;
    // Counts the release frame as well, since an ended touch is still listed during it.
    int framesDown = 0;
    // update() ignores this and the next two fields; they give scripts a number, a vector and an
    // object reference to set and read.
    float threshold = 1.0f;
    glm::vec3 offset{0.0f};
    ObjectRef partner;
    std::vector<glm::vec2> positions; // of finger 0 (or the mouse's stand-in), every frame it is down

    void update() override {
        const Input& in = engine().input();
        if (in.mouseButtonDown(0))
            ++mouseDowns;
        for (const Touch& t : in.touches()) {
            if (t.phase == TouchPhase::Began)
                ++began;
            if (t.phase == TouchPhase::Ended)
                ++ended;
            // Both fingers feed the same counter and list, so holding them down together would
            // count twice a frame and interleave the positions.
            if (t.fingerId == 0 || t.fingerId == 1) {
                ++framesDown;
                positions.push_back(t.position);
            }
        }
    }
};

// Scripts write straight into these through the registry, which holds their addresses, so they
// live at namespace scope and outlast any engine.
int gLevel = 1;
float gSpeed = 0.5f;

constexpr int kHudLayer = 8;

class AutomationRunnerTest : public EngineFixture {
protected:
    // Registration comes first, because run() parses its scripts against this registry.
    AutomationRunnerTest() {
        engine()
            .registry()
            .add<TouchCounter>("TouchCounter")
            .field("began", &TouchCounter::began)
            .field("ended", &TouchCounter::ended)
            .field("threshold", &TouchCounter::threshold)
            .field("offset", &TouchCounter::offset)
            .field("partner", &TouchCounter::partner);
        engine().registry().globals("TestGlobals").field("level", &gLevel).field("speed", &gSpeed);
        // The globals outlive a test, and some scripts leave 7 or 9 behind, so they start over
        // here.
        gLevel = 1;
        gSpeed = 0.5f;

        // A world camera that sees everything but the HUD, and an orthographic HUD camera on top.
        GameObject* world = scene().createObject("WorldCamera");
        world->transform().setPosition({0, 0, -10});
        // The two masks are complements on bit 8, so an object on the HUD layer is seen by one
        // camera and not by the other. A tap on the button therefore has to be worked out with the
        // HUD camera.
        world->addComponent<Camera>()->cullingMask = ~(1 << kHudLayer);
        GameObject* hud = scene().createObject("HUDCamera");
        auto* hudCam = hud->addComponent<Camera>();
        hudCam->orthographic = true;
        hudCam->orthographicSize = 5.0f;
        hudCam->depth = 1;
        hudCam->cullingMask = 1 << kHudLayer;

        GameObject* panel = scene().createObject("HUD");
        panel->setLayer(kHudLayer);
        button = scene().createObject("Button", &panel->transform());
        button->setLayer(kHudLayer);
        button->setTag("FireButton");
        // The HUD camera keeps its default place at the origin, so z 5 puts the button in front of
        // it, 2 right and 1 up from the centre.
        button->transform().setPosition({2, 1, 5});
        counter = button->addComponent<TouchCounter>();
        GameObject* hidden = scene().createObject("Hidden", &panel->transform());
        // Inactive but present, to tell "exists" from "active".
        hidden->setActive(false);
        GameObject* far = scene().createObject("FarAway");
        // Active, yet far to the side of the world camera's view, so a tap on it has no point on
        // the screen.
        far->transform().setPosition({500, 0, 10});
    }

    struct Result {
        long long frames = 0;
        std::vector<std::string> printed;
        std::vector<std::string> failures;
        // Neither of the codes the tests expect, 0 and 1, so a result that was not filled in
        // stands out.
        int exitCode = -1;
    };

    // Runs one script to its end on the fixture's engine. Scene, counters and prefs are kept from
    // one call to the next, but the driver is new, so frames counts this script alone.
    Result run(const std::string& text) {
        Result r;
        // The name given here is the prefix of each reported line, as in "t.tws:3:".
        AutomationRunner runner(engine(), AutomationScript::parse(text, "t.tws", &engine().registry()));
        runner.setOutput([&](const std::string& l) { r.printed.push_back(l); },
                         [&](const std::string& l) { r.failures.push_back(l); });
        HeadlessDriver driver;
        RunOptions options;
        options.frames = 100000; // a runaway script would show as this many frames
        std::string error;
        EXPECT_TRUE(driver.open(engine(), options, error)) << error;
        // beforeFrame() runs due commands and its result tells the driver whether another frame is
        // wanted, which ends the run long before the limit.
        driver.run(engine(), options, [&] { return runner.beforeFrame(); });
        EXPECT_TRUE(runner.finished());
        r.frames = driver.framesRun();
        r.exitCode = runner.exitCode();
        // Failures go out through the callback and are kept by the runner as well; the two lists
        // must agree.
        EXPECT_EQ(runner.failures(), r.failures);
        return r;
    }

    GameObject* button = nullptr;
    TouchCounter* counter = nullptr;
};

TEST_F(AutomationRunnerTest, TapsReachTheComponentAtItsScreenPointOnMouseAndTouchPaths) {
    // The button at (2, 1) in front of an orthographic camera of half-height 5 on a 1280x720 screen.
    const glm::vec2 expected(640.0f + 2.0f / (5.0f * 1280.0f / 720.0f) * 640.0f, 360.0f + 1.0f / 5.0f * 360.0f);
    for (bool touchDevice : {false, true}) {
        SCOPED_TRACE(touchDevice ? "touch device" : "desktop");
        // Both passes use the same component, so the first pass's counts must be wiped for the
        // exact numbers below to hold.
        counter->began = counter->ended = counter->mouseDowns = counter->framesDown = 0;
        counter->positions.clear();
        engine().input().setTouchPlatform(touchDevice);
        // The expect after a tap already sees the ended touch, so the tap holds the script back
        // until its release frame has run. The second tap finds the button by tag, and the last
        // line finds the component by type alone.
        Result r = run("tap HUD/Button\n"
                       "expect Button:TouchCounter.began == 1\n"
                       "expect Button:TouchCounter.ended == 1\n"
                       "tap tag:FireButton 0.5\n"
                       "expect TouchCounter.began == 2\n");
        EXPECT_EQ(r.failures, std::vector<std::string>{});
        EXPECT_EQ(counter->mouseDowns, 2) << "a tap drives the primary button on both paths";
        ASSERT_FALSE(counter->positions.empty());
        EXPECT_NEAR(counter->positions.front().x, expected.x, 0.01f);
        EXPECT_NEAR(counter->positions.front().y, expected.y, 0.01f);
        // 0.1 s down + release frame, then 0.5 s down + release frame, at 1/60 s.
        EXPECT_EQ(counter->framesDown, (6 + 1) + (30 + 1));
        EXPECT_EQ(r.frames, 7 + 31);
    }
}

// The arguments are finger, start point, end point and seconds. Half a second is 30 frames, plus
// the release frame makes 31 positions.
TEST_F(AutomationRunnerTest, DragMovesFromStartToEndOverItsTime) {
    engine().input().setTouchPlatform(true);
    Result r = run("drag 1 100 200 400 200 0.5\n");
    ASSERT_EQ(counter->positions.size(), 31u) << "down frame, moves, release frame";
    EXPECT_EQ(counter->positions.front(), glm::vec2(100, 200));
    EXPECT_EQ(counter->positions.back(), glm::vec2(400, 200));
    // The increase is strict over all 30 steps, so no position repeats, not even on the release
    // frame.
    for (size_t i = 1; i < counter->positions.size(); ++i)
        EXPECT_GT(counter->positions[i].x, counter->positions[i - 1].x) << "frame " << i;
    EXPECT_EQ(counter->began, 1);
    EXPECT_EQ(counter->ended, 1);
}

TEST_F(AutomationRunnerTest, WaitsCountFramesAtTheFrameStep) {
    struct Case {
        const char* script;
        long long frames;
    };
    // Two half-second waits cost the same 60 frames as one of a second, so no frame is lost
    // between commands. Zero waits and plain settings take no frame, while a hold adds its release
    // frame to the 60.
    const Case cases[] = {
        {"wait 1\n", 60},
        {"wait 0.5\nwait 0.5\n", 60},
        {"frames 7\nframes 0\n", 7},
        {"wait 0\nset timescale 1\n", 0},
        {"hold Button 1\n", 61},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script).frames, c.frames) << c.script;
    }
}

TEST_F(AutomationRunnerTest, SetAndExpectReachFieldsGlobalsSettingsAndClock) {
    // A second component of the same type: a bare "TouchCounter" must still mean the one on the
    // button, while "Other:" picks this one and reads its untouched default of 1.
    GameObject* other = scene().createObject("Other");
    other->addComponent<TouchCounter>();
    // Covers component fields, a single vector element, an object reference given by name,
    // globals, prefs and the engine's clock and volume. Disabling the component on the ninth line
    // does not hide it from the print on the twentieth.
    Result r = run("set Button:TouchCounter.threshold 2.5\n"
                   "expect TouchCounter.threshold == 2.5\n"
                   "expect Other:TouchCounter.threshold == 1\n"
                   "set Button:TouchCounter.offset [1, 2, 3]\n"
                   "set Button:TouchCounter.offset.1 -4\n"
                   "expect Button:TouchCounter.offset == [1, -4, 3]\n"
                   "set Button:TouchCounter.partner \"Other\"\n"
                   "expect Button:TouchCounter.partner == \"Other\"\n"
                   "set Button:TouchCounter.enabled false\n"
                   "set TestGlobals.level 7\n"
                   "expect TestGlobals.level == 7\n"
                   "expect TestGlobals.speed == 0.50001\n"
                   "set prefs coins 40\n"
                   "set prefs name \"Ann\"\n"
                   "expect prefs coins >= 40\n"
                   "expect prefs missing == null\n"
                   "set timescale 0.3\n"
                   "set volume 0\n"
                   "expect timescale == 0.3\n"
                   "print TouchCounter.offset\n");
    EXPECT_EQ(r.failures, std::vector<std::string>{});
    EXPECT_EQ(r.exitCode, 0);
    // The same values read from C++, which shows that the script changed the real objects.
    EXPECT_FLOAT_EQ(counter->threshold, 2.5f);
    EXPECT_EQ(counter->offset, glm::vec3(1, -4, 3));
    EXPECT_EQ(counter->partner.get(), other);
    EXPECT_FALSE(counter->enabled());
    EXPECT_EQ(gLevel, 7);
    EXPECT_EQ(engine().prefs().getInt("coins"), 40);
    EXPECT_EQ(engine().prefs().getString("name"), "Ann");
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.3f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    // The prefix carries the script line of the print command, the twentieth.
    EXPECT_EQ(r.printed, std::vector<std::string>{"t.tws:20: TouchCounter.offset = [1, -4, 3]"});
}

TEST_F(AutomationRunnerTest, ObjectActiveAndExists) {
    // Inactive objects are still found, by path or by bare name. For a missing object both
    // "exists" and "active" read false without a failure, and "active" takes the parents into
    // account, so switching off HUD switches off its button.
    Result r = run("expect object HUD/Hidden active == false\n"
                   "expect object HUD/Hidden exists == true\n"
                   "expect object Hidden exists == true\n"
                   "expect object Nowhere exists == false\n"
                   "expect object Nowhere active == false\n"
                   "set object HUD/Hidden active true\n"
                   "expect object Hidden active == true\n"
                   "set object HUD active false\n"
                   "expect object HUD/Button active == false\n");
    EXPECT_EQ(r.failures, std::vector<std::string>{});
    EXPECT_FALSE(button->activeInHierarchy());
}

TEST_F(AutomationRunnerTest, ObjectPositionRotationAndLocalPositionReadInWorldAndParentSpace) {
    GameObject* panel = scene().find("HUD");
    panel->transform().setPosition({10, 0, 0});
    // A yaw of 90 degrees turns +z into +x, so the button's local (0, 1, 2) becomes (2, 1, 0), and
    // with the panel at x 10 its world position is (12, 1, 0).
    panel->transform().setRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    button->transform().setLocalPosition({0, 1, 2});
    Result r = run("expect object HUD/Button localPosition == [0, 1, 2]\n"
                   "expect object HUD/Button position == [12, 1, 0]\n"
                   "expect object HUD/Button rotation == [0, 90, 0]\n"
                   "expect object Hidden position == [10, 0, 0]\n"
                   "print object HUD position\n"
                   "expect object Nowhere position == [0, 0, 0]\n"
                   "expect object HUD/Button rotation.1 > 89\n"
                   "expect object HUD/Button position.3 == 0\n");
    // Unlike "active" and "exists", a position has no value to fall back on when the object is
    // missing, so reading it fails instead of giving zeros.
    ASSERT_EQ(r.failures.size(), 2u) << "a missing object or element is a failure";
    EXPECT_NE(r.failures[0].find("no object \"Nowhere\""), std::string::npos) << r.failures[0];
    EXPECT_NE(r.failures[1].find("no element 3 (the array has 3)"), std::string::npos) << r.failures[1];
    EXPECT_EQ(r.printed, std::vector<std::string>{"t.tws:5: object HUD position = [10, 0, 0]"});
}

TEST_F(AutomationRunnerTest, FailuresNameTheLinePathExpectedAndActualAndTheRunGoesOn) {
    Result r = run("frames 2\n"
                   "expect TouchCounter.threshold == 1\n"
                   "expect TouchCounter.threshold > 3 # too high\n"
                   "expect TestGlobals.speed == 0.51\n"
                   "tap Nowhere\n"
                   "tap FarAway\n"
                   "expect Nowhere:TouchCounter.began == 0\n"
                   "set TouchCounter.threshold \"big\"\n"
                   "set TestGlobals.level 9\n");
    ASSERT_EQ(r.failures.size(), 6u);
    // The message repeats the command without its trailing # remark and gives the actual value.
    EXPECT_EQ(r.failures[0], "t.tws:3: expect TouchCounter.threshold > 3 failed: actual 1");
    EXPECT_EQ(r.failures[1], "t.tws:4: expect TestGlobals.speed == 0.51 failed: actual 0.5");
    EXPECT_EQ(r.failures[2], "t.tws:5: no active object \"Nowhere\"");
    EXPECT_NE(r.failures[3].find("t.tws:6: \"FarAway\" is off the screen"), std::string::npos) << r.failures[3];
    EXPECT_EQ(r.failures[4], "t.tws:7: expect Nowhere:TouchCounter.began == 0 failed: no object \"Nowhere\"");
    EXPECT_NE(r.failures[5].find("t.tws:8: set TouchCounter.threshold failed: expected a number"), std::string::npos)
        << r.failures[5];
    EXPECT_EQ(gLevel, 9) << "the lines after a failure still run";
    // One failure or more is enough for exit code 1, though the script ran to its end.
    EXPECT_EQ(r.exitCode, 1);
}

TEST(AutomationAccessTest, ComparesWithToleranceAndByElement) {
    using Op = AutomationCommand::Op;
    using J = nlohmann::json;
    struct Case {
        J actual;
        Op op;
        J expected;
        bool holds;
    };
    // Numbers this close count as equal, and the ordering operators follow suit: 3 < 3.00001 is
    // false while 3 <= 3.00001 holds. The margin grows with the value, so 100000.5 equals 100000
    // although 1.001 does not equal 1. Arrays and objects apply it to their elements, and arrays
    // of different length differ. true equals 1, null equals just null here, and ordering a string
    // against a number is false, not an error.
    const Case cases[] = {
        {0.30000001192092896, Op::Eq, 0.3, true},
        {1.00005, Op::Eq, 1, true},
        {1.001, Op::Eq, 1, false},
        {1.001, Op::Ne, 1, true},
        {100000.5, Op::Eq, 100000, true}, // relative above 1
        {2, Op::Lt, 3, true},
        {3, Op::Lt, 3.00001, false},
        {3, Op::Le, 3.00001, true},
        {3.00001, Op::Ge, 3, true},
        {4, Op::Gt, 3, true},
        {true, Op::Eq, 1, true},
        {false, Op::Eq, true, false},
        {"Level5", Op::Eq, "Level5", true},
        {"Level5", Op::Lt, 3, false},
        {J::parse("[1, 2.00001, 3]"), Op::Eq, J::parse("[1, 2, 3]"), true},
        {J::parse("[1, 2]"), Op::Eq, J::parse("[1, 2, 3]"), false},
        {J::parse(R"({"a": 1})"), Op::Eq, J::parse(R"({"a": 1.00001})"), true},
        {nullptr, Op::Eq, nullptr, true},
        {nullptr, Op::Eq, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomationAccess::compare(c.actual, c.op, c.expected), c.holds)
            << c.actual.dump() << " " << opText(c.op) << " " << c.expected.dump();
    // Widened to double, 0.3f is 0.30000001192092896; the text must be the short form a script
    // would use.
    EXPECT_EQ(AutomationAccess::format(J(double(0.3f))), "0.3");
    // Nested values keep a space after colons and commas, which the JSON library's plain dump()
    // leaves out.
    EXPECT_EQ(AutomationAccess::format(J::parse(R"({"a": [0.1, "x"]})")), R"({"a": [0.1, "x"]})");
}

} // namespace
} // namespace tw::test
