/*
 * Checks the operations screen from its JSON list through browsing to the start of a scene.
 * OperationList::load turns a file into entries, and OperationsScreen shows one at a time with its
 * title, objective, picture and stored result. Most tests swap in a fixture list through
 * openWithList, while one reads the game's own list and one names a file outside the content
 * folder. Bad input is expected to cost entries and leave a log line, with the screen still
 * usable.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "screens/OperationList.h"
#include "screens/OperationsScreen.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class OperationsScreenTest : public MenuFixture {
protected:
    OperationsScreenTest() {
        installRender(engine()); // the sprite catalogue, as in the game
        // The loader checks each entry's scene against this build list, so it has to be in place
        // before a list is read.
        engine().scenes().loadBuildList(contentPath("scenes/build.json"));
    }
    static std::string fixture(const std::string& name) { return testData("fixtures/screens/operations/" + name); }
    OperationsScreen& screen() { return *scene().find("OperationsScreen")->getComponent<OperationsScreen>(); }
    std::string text(const std::string& path) {
        GameObject* o = scene().findAny(path);
        // An absent object gives a readable mismatch instead of a null dereference; an object that
        // exists must still carry a TextMesh.
        return o ? o->getComponent<TextMesh>()->text : "<missing>";
    }
    bool shown(const std::string& name) {
        GameObject* o = scene().findAny(name);
        // An object under a hidden parent counts as not shown, and so does a name that is not
        // found. A false result therefore does not prove that the object exists.
        return o && o->activeInHierarchy();
    }
    /// The Operations scene, its list read from `file` (a fixture) instead of the game's.
    void openWithList(const std::string& file) {
        // Opening the scene already loads its own list, so the override is set afterwards and
        // start() is run again by hand to read the fixture.
        open("Operations");
        screen().listPathOverride = file;
        screen().start();
    }
};

TEST_F(OperationsScreenTest, TheListKeepsWellFormedEntriesWhoseSceneIsBuiltAndNamesEveryProblem) {
    struct Case {
        const char* file;
        std::vector<std::string> scenes;
        std::vector<std::string> logged; // each a part of some log line
    };
    // The part after the file name locates the fault by zero-based position: /1/scene is the scene
    // of the second entry. In mixed.json the faults at 1, 2 and 3 leave the entries around them
    // usable, while the other files yield nothing.
    const std::vector<Case> cases{
        {"mixed.json",
         {"Operations", "showcase"},
         {"mixed.json:/1/scene: \"NoSuchOperation\" is not in the build list", "mixed.json:/2/title: expected a string",
          "mixed.json:/3: expected an object, got string"}},
        {"empty.json", {}, {"empty.json:1: not valid JSON"}},
        {"damaged.json", {}, {"damaged.json:1: not valid JSON"}},
        {"overflow.json", {}, {"overflow.json:/0/best: number too large"}},
        {"object.json", {}, {"object.json: expected an array of operations, got object"}},
        {"missing.json", {}, {"missing.json: cannot be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh capture for each case keeps a message logged for one file from satisfying the
        // next.
        LogCapture log;
        std::vector<std::string> scenes;
        for (const OperationEntry& e : OperationList::load(fixture(c.file), engine().scenes()))
            scenes.push_back(e.scene);
        // Compares order as well as content, so kept entries must stay in file order.
        EXPECT_EQ(scenes, c.scenes);
        for (const std::string& part : c.logged)
            EXPECT_TRUE(log.contains(part)) << part;
    }
}

TEST_F(OperationsScreenTest, TheGameListOffersEveryBuiltOperationWithItsStoredResult) {
    // The keys contain the scene name, so this result belongs to DeepPatrol alone and
    // HarbourStrike still reads as not won.
    engine().prefs().setInt("op_DeepPatrol_won", 1);
    engine().prefs().setInt("op_DeepPatrol_best", 85);
    open("Operations");
    ASSERT_EQ(screen().count(), 5);
    EXPECT_EQ(screen().shownScene(), "HarbourStrike");
    EXPECT_EQ(text("Title"), "Harbour strike");
    EXPECT_EQ(text("Result"), "Not won yet");
    EXPECT_EQ(text("Counter"), "1 / 5");
    // The objective is broken into lines that fit the card.
    for (const char* line : {"Steer the missile boat off the harbour, sink the enemy\n",
                             "convoy and bring down its two helicopters before the clock\n"})
        EXPECT_NE(text("Objective").find(line), std::string::npos) << line << " in:\n" << text("Objective");

    tap("OperationsLeft"); // wraps to the last
    EXPECT_EQ(screen().shownScene(), "DroneRun");
    // From the fifth of five entries, three steps right pass the first and second and stop on the
    // third.
    tap("OperationsRight");
    tap("OperationsRight");
    tap("OperationsRight");
    EXPECT_EQ(screen().shownScene(), "DeepPatrol");
    EXPECT_EQ(text("Result"), "Won, best 85 s");
    EXPECT_FALSE(shown("EmptyNotice"));
}

TEST_F(OperationsScreenTest, StartShowsTheLoadingViewAndLoadsTheShownOperationHalfASecondLater) {
    openWithList(fixture("mixed.json"));
    // The first entry kept from mixed.json is Operations, the scene already active, so starting it
    // could not be told from no load at all. One step right reaches showcase.
    tap("OperationsRight");
    ASSERT_EQ(screen().shownScene(), "showcase");
    tap("StartOperation");
    EXPECT_TRUE(shown("LoadingView"));
    stepSeconds(0.3);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Operations");
    stepSeconds(0.4);
    EXPECT_EQ(engine().scenes().activeSceneName(), "showcase");
}

TEST_F(OperationsScreenTest, AMissingPictureShowsThePlaceholderWithOneLogLine) {
    LogCapture log;
    openWithList(fixture("mixed.json"));
    // With two entries, three steps show showcase, Operations and showcase again, yet the missing
    // picture may be logged only once.
    tap("OperationsRight");
    tap("OperationsRight");
    tap("OperationsRight"); // shown twice
    EXPECT_EQ(screen().shownScene(), "showcase");
    EXPECT_EQ(scene().findAny("Picture")->getComponent<SpriteRenderer>()->sprite.name, "op_placeholder");
    EXPECT_EQ(log.count("no sprite recipe \"no_such_picture\""), 1);
}

// The list named by the scene is a content name: one that climbs out of content/ is not read, though the
// file it points at exists and is well formed.
TEST_F(OperationsScreenTest, AListFileOutsideTheContentFolderOffersNothing) {
    LogCapture log;
    open("Operations");
    // ListFile is held to the content folder, unlike listPathOverride, through which the other
    // tests read this same fixture. The count must drop from the game's five entries to 0.
    screen().ListFile = "../tests/fixtures/screens/operations/mixed.json";
    screen().start();
    EXPECT_EQ(screen().count(), 0);
    EXPECT_TRUE(log.contains("is outside the content folder"));
}

TEST_F(OperationsScreenTest, WithNoOperationsTheCardIsHiddenAndBackStillLeadsHome) {
    openWithList(fixture("damaged.json"));
    EXPECT_EQ(screen().count(), 0);
    EXPECT_FALSE(shown("OperationCard"));
    EXPECT_TRUE(shown("EmptyNotice"));
    screen().StartOperation(); // nothing to start
    // Outlasts the half-second load delay, so a start that went ahead with an empty list would
    // have changed the scene by now.
    stepSeconds(1.0);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Operations");
    tap("OperationsBack");
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    tap("OperationsButton");
    EXPECT_EQ(engine().scenes().activeSceneName(), "Operations");
}

} // namespace
} // namespace tw::test
