/*
 * Numbers and saves screenshots: awake fixes the path prefix and creates the counter, and update
 * uses both at each press.
 */
#include "screens/ScreenShotScript.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void ScreenShotScript::awake() {
    std::string prefs = engine().prefs().path();
    // Settings without a path of their own fall back to the default location, so the folder is
    // still known.
    if (prefs.empty())
        prefs = tw::Prefs::defaultPath();
    folderPath = (std::filesystem::path(prefs).parent_path() / "screenshot_").string();
    tw::Log::debug("Screenshots go to " + folderPath + "N.png");
    if (!engine().prefs().hasKey(filename))
        engine().prefs().setInt(filename, 0);
}

void ScreenShotScript::update() {
    if (!engine().input().mouseButtonDown(kRightButton))
        return;
    tw::Prefs& prefs = engine().prefs();
    const int n = prefs.getInt(filename, 0) + 1;
    // The number is stored before the capture is asked for, so a failed request uses it up and the
    // next press takes a new one.
    prefs.setInt(filename, n);
    const std::string path = folderPath + std::to_string(n) + ".png";
    if (!tw::captureScreenshot(engine(), path))
        tw::Log::info("Screenshot " + path + " could not be asked for");
}

void ScreenShotScript::registerType(tw::TypeRegistry& registry) {
    registry.add<ScreenShotScript>("ScreenShotScript");
}
