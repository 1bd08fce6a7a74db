/*
 * Checks the small scripts that dress the menus, such as the dragged background, the paused label,
 * the crossing boats and the screenshot counter. The first three tests build a scene of one object
 * from JSON text, and the others open a whole screen by name. Input is fed to the engine as raw
 * events and followed by a step, so that a script meets it in a frame of its own. Preferences
 * outlast a rebuilt or reopened scene within a test, which the first-start and frame-rate tests
 * depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/anim/Animation.h"
#include "platform/data/Prefs.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/render/gui/GuiContext.h"
#include "platform/scene/GameObject.h"
#include "screens/AppPaused.h"
#include "screens/LevelsBackgroundSmoothMovement.h"
#include "screens/MainMenuVehicles.h"
#include "screens/ScreenShotScript.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class MenuDecorationsTest : public MenuFixture {
protected:
    LevelsBackgroundSmoothMovement& background(const std::string& name) {
        // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        // The position's y of 2 and z of 5 are what the drag test later expects to find unchanged.
        build(R"({"objects": [{"name": ")" + name + R"(", "transform": {"position": [0, 2, 5]},
                               "components": [{"type": "LevelsBackgroundSmoothMovement"}]}]})");
        return *scene().find(name)->getComponent<LevelsBackgroundSmoothMovement>();
    }
    /// One finger from x0 to x1 over `frames` frames, then lifted.
    void drag(float x0, float x1, int frames) {
        Input& in = engine().input();
        in.fingerEvent(1, TouchPhase::Began, {x0, 300});
        step();
        for (int i = 1; i <= frames; ++i) {
            // Even steps that end exactly on x1: from 500 to 900 in 10 frames is 40 pixels a
            // frame. The lift at x1 therefore adds no movement of its own.
            in.fingerEvent(1, TouchPhase::Moved, {x0 + (x1 - x0) * float(i) / float(frames), 300});
            step();
        }
        in.fingerEvent(1, TouchPhase::Ended, {x1, 300});
        step();
    }
    glm::vec3 at(const std::string& name) { return scene().find(name)->transform().localPosition(); }
    int guiQuads() {
        // Called for its effect: it draws the GUI anew, so the count reflects the present state
        // even when no frame was stepped since the last change.
        engine().gui();
        return installRender(engine()).gui().drawList().quadCount();
    }
};

// The pan target follows the finger within -270..0 pixels; the background sits at pan x speed (0.5) and
// eases there after the release, y and z untouched.
TEST_F(MenuDecorationsTest, DraggingPansTheBackgroundWithinItsLimitsAndEasesToTheTarget) {
    struct Case {
        float from, to, target;
    };
    int n = 0;
    // The drags move +400, -800 and -100 pixels. The first is held at 0, the second at -270 and
    // the third is kept whole, so the background comes to rest at x = 0, -135 and -50.
    for (const Case& c : {Case{500, 900, 0}, Case{900, 100, -270}, Case{600, 500, -100}}) {
        SCOPED_TRACE(c.to - c.from);
        // A name of its own for each case, so find() cannot return a background built for an
        // earlier one.
        const std::string name = "Back" + std::to_string(n++);
        LevelsBackgroundSmoothMovement& b = background(name);
        drag(c.from, c.to, 10);
        EXPECT_FLOAT_EQ(b.target(), c.target);
        const float afterRelease = at(name).x;
        stepSeconds(0.1);
        const float shortly = at(name).x;
        stepSeconds(2.0);
        EXPECT_NEAR(at(name).x, c.target * 0.5f, 0.01f);
        EXPECT_EQ(at(name).y, 2.0f);
        EXPECT_EQ(at(name).z, 5.0f);
        // With a target of 0 the background starts where it should end, so there is no easing to
        // observe.
        if (c.target != 0) {
            // Eased: part of the way soon after, never past the target.
            EXPECT_LT(std::abs(shortly - c.target * 0.5f), std::abs(afterRelease - c.target * 0.5f) + 1e-4f);
            // Both remaining targets are negative, so staying above the resting place means not
            // having overshot it.
            EXPECT_GT(shortly, c.target * 0.5f - 1e-3f);
        }
    }
}

TEST_F(MenuDecorationsTest, FirstTimeBecomesOneOnceAndIsNeverReset) {
    // No key, a 0 and an unrelated 7 must all end as 1. The inner loop starts the script twice on
    // the same preferences, so the second start shows that the 1 is kept.
    for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{7}}) {
        engine().prefs().deleteAll();
        if (stored)
            engine().prefs().setInt("FirstTime", *stored);
        for (int start = 0; start < 2; ++start) {
            build(R"({"objects": [{"name": "AppPaused", "components": [{"type": "AppPaused"}]}]})");
            step();
            EXPECT_EQ(engine().prefs().getInt("FirstTime", -1), 1);
        }
    }
}

// Focus lost (a dialog above the app) or the app in the background shows "Game paused"; it goes again
// when the app comes back.
TEST_F(MenuDecorationsTest, ThePausedLabelShowsWhileTheAppHasNoFocusOrIsInTheBackground) {
    build(R"({"objects": [{"name": "AppPaused", "components": [{"type": "AppPaused"}]}]})");
    AppPaused& paused = *scene().find("AppPaused")->getComponent<AppPaused>();
    step();
    EXPECT_EQ(guiQuads(), 0);
    engine().applicationFocus(false);
    EXPECT_TRUE(paused.paused());
    EXPECT_GT(guiQuads(), 0);
    engine().applicationFocus(true);
    EXPECT_FALSE(paused.paused());
    EXPECT_EQ(guiQuads(), 0);
    // Focus is back by now, so being in the background is enough by itself to bring the label up.
    engine().applicationPause(true);
    EXPECT_GT(guiQuads(), 0);
    engine().applicationPause(false);
    EXPECT_EQ(guiQuads(), 0);
}

// The main menu's dressing: four boats created at their spawn points, each stepping 0.08 units per frame
// along its own forward, the submarine 30 units per second, and the logo's shine 2 s after the start.
TEST_F(MenuDecorationsTest, TheMainMenuBoatsAndSubmarineCrossAndTheLogoShines) {
    open("MainMenu");
    Transform& sea = scene().find("MenuSea")->transform();
    std::vector<Transform*> boats;
    for (Transform* t : sea.children())
        if (t->gameObject().name().rfind("Spawn", 0) != 0)
            boats.push_back(t);
    ASSERT_EQ(boats.size(), 4u);
    std::vector<glm::vec3> before;
    for (Transform* b : boats)
        before.push_back(b->localPosition());
    Transform& sub = scene().find("MenuDeep/MenuSubmarine")->transform();
    const glm::vec3 subBefore = sub.localPosition();
    step(30);
    for (size_t i = 0; i < boats.size(); ++i) {
        // Taken from the local rotation, because the positions compared are local to the sea as
        // well.
        const glm::vec3 forward = boats[i]->localRotation() * glm::vec3(0, 0, 1);
        // The boats move per frame, not per second: 30 frames at 0.08 make 2.4 units.
        EXPECT_NEAR(glm::distance(boats[i]->localPosition(), before[i] + forward * 0.08f * 30.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(std::abs(forward.x), 1.0f, 1e-4f); // turned a quarter about the vertical
    }
    // The submarine moves by time: 30 frames are half a second, which makes 15 units along x.
    EXPECT_NEAR(sub.localPosition().x - subBefore.x, 30.0f * 0.5f, 0.05f);

    Animation& logo = *scene().find("Background/Logo")->getComponent<Animation>();
    EXPECT_FALSE(logo.isPlaying("logoShine"));
    stepSeconds(1.6); // 2.1 s after the start
    EXPECT_TRUE(logo.isPlaying("logoShine"));
}

TEST_F(MenuDecorationsTest, TheRightMouseButtonCountsScreenshotsUnderTheDataFolder) {
    open("MainMenu");
    ScreenShotScript& shots = *scene().find("ScreenShots")->getComponent<ScreenShotScript>();
    // The fallback of -1 tells a missing key from a stored 0, so this shows that the script writes
    // its counter at the start.
    EXPECT_EQ(engine().prefs().getInt(shots.counterKey(), -1), 0);
    EXPECT_EQ(shots.folder().rfind(std::filesystem::path(engine().prefs().path()).parent_path().string(), 0), 0u);
    for (int press = 1; press <= 2; ++press) {
        engine().input().mouseButtonEvent(1, true, {640, 360});
        step();
        // The release gets a frame of its own, so the second round counts as a new press and not
        // as a button still held.
        engine().input().mouseButtonEvent(1, false, {640, 360});
        step();
        EXPECT_EQ(engine().prefs().getInt(shots.counterKey(), -1), press);
    }
}

TEST_F(MenuDecorationsTest, TheLoadingScreenAsksForSixtyFramesUnlessThePlayerChoseARate) {
    open("Loading");
    EXPECT_EQ(engine().screen().targetFrameRate, 60);
    // The stored 0 counts as a choice because the key exists. The live rate is set to 0 as well,
    // so a loading screen that ignored the key would show up as 60.
    engine().prefs().setInt("frame_rate", 0);
    engine().screen().targetFrameRate = 0;
    open("Loading");
    EXPECT_EQ(engine().screen().targetFrameRate, 0);
}

} // namespace
} // namespace tw::test
