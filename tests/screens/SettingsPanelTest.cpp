/*
 * Drives the settings panel from the main menu by taps and checks the outcome in the text of a
 * row, in the stored preferences or in the running engine. SetUp leaves the panel open before a
 * test body starts. Within a test the taps build on each other, so an expected value depends on
 * the taps before it.
 */
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "platform/audio/AudioService.h"
#include "platform/render/text/TextMesh.h"
#include "screens/SettingsPanel.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class SettingsPanelTest : public MenuFixture {
protected:
    void SetUp() override {
        open("MainMenu");
        tap("SettingsButton");
    }
    SettingsPanel& panel() { return *scene().find("Settings")->getComponent<SettingsPanel>(); }
    // A row that is not found yields "<missing>", so the comparison fails with readable text
    // instead of following a null pointer.
    std::string value(const std::string& row) {
        GameObject* o = scene().find("Settings/Panel/" + row + "/Value");
        return o ? o->getComponent<TextMesh>()->text : "<missing>";
    }
    Prefs& prefs() { return engine().prefs(); }
};

TEST_F(SettingsPanelTest, TheMainMenuOpensThePanelShowingTheDefaultsAndItsButtonsStoreEachChange) {
    ASSERT_TRUE(panel().isOpen());
    EXPECT_EQ(value("master_volume"), "100%");
    EXPECT_EQ(value("look_sensitivity"), "1.00x");
    EXPECT_EQ(value("game_music"), "Off");
    EXPECT_EQ(value("vsync"), "On");
    EXPECT_FALSE(prefs().hasKey("master_volume")); // opening stores nothing

    // Two steps down and one up: 100, 90, 80, then 90 percent. The same 0.9 must reach the row,
    // the preferences and the audio service.
    tap("Settings/Panel/master_volume/Down");
    tap("Settings/Panel/master_volume/Down");
    tap("Settings/Panel/master_volume/Up");
    EXPECT_EQ(value("master_volume"), "90%");
    EXPECT_FLOAT_EQ(prefs().getFloat("master_volume"), 0.9f);
    EXPECT_FLOAT_EQ(AudioService::of(engine())->playerMasterVolume(), 0.9f);

    tap("Settings/Panel/master_volume/Up");
    tap("Settings/Panel/master_volume/Up"); // stays at the top
    EXPECT_EQ(value("master_volume"), "100%");

    tap("Settings/Panel/look_sensitivity/Up");
    EXPECT_EQ(value("look_sensitivity"), "1.25x");
    tap("Settings/Panel/game_music/Switch");
    EXPECT_EQ(value("game_music"), "On");
    EXPECT_EQ(prefs().getInt("game_music"), 1);
    tap("Settings/Panel/invert_y/Switch");
    tap("Settings/Panel/invert_y/Switch");
    EXPECT_EQ(prefs().getInt("invert_y"), 0);

    // The frame rate cycles 30, 60, unlimited, starting from what the app runs at.
    engine().screen().targetFrameRate = 60;
    // Up from 60 gives Unlimited, which the screen holds as 0, and the next Up wraps round to 30.
    // The two Downs below go back the same way, through Unlimited to 60.
    tap("Settings/Panel/frame_rate/Up");
    EXPECT_EQ(value("frame_rate"), "Unlimited");
    EXPECT_EQ(engine().screen().targetFrameRate, 0);
    tap("Settings/Panel/frame_rate/Up");
    EXPECT_EQ(value("frame_rate"), "30");
    tap("Settings/Panel/frame_rate/Down");
    tap("Settings/Panel/frame_rate/Down");
    EXPECT_EQ(prefs().getInt("frame_rate"), 60);

    tap("Settings/Panel/fullscreen/Switch");
    EXPECT_TRUE(engine().screen().fullscreen);

    tap("SettingsClose");
    EXPECT_FALSE(panel().isOpen());
    // Read back from the preferences after closing, so the 1.25 is shown to outlive the open
    // panel.
    EXPECT_EQ(GameSettings::read(prefs()).lookSensitivity, 1.25f);
}

TEST_F(SettingsPanelTest, TheOpenPanelTakesTheTapsMeantForTheMenuBehindIt) {
    tap("PlayButton"); // hidden behind the panel
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    tap("SettingsClose");
    // The same tap now starts the scene change, which shows that the open panel held back the
    // first one and not a badly aimed tap.
    tap("PlayButton");
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
}

} // namespace
} // namespace tw::test
