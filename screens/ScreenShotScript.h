#pragma once
// A developer's screenshot key for the menus: each press of the right mouse button adds 1 to the stored
// counter under `filename` and saves the screen as `folderPath` + counter + ".png", `folderPath` being the
// app's data folder (the settings file's folder) followed by "screenshot_". The folder goes to the log at
// creation.
#include <string>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class ScreenShotScript : public tw::Behaviour {
public:
    static constexpr int kRightButton = 1;

    void awake() override;
    void update() override;

    const std::string& folder() const { return folderPath; }
    const std::string& counterKey() const { return filename; }

    static void registerType(tw::TypeRegistry& registry);

private:
    std::string folderPath;
    std::string filename = "screenshot_count";
};
