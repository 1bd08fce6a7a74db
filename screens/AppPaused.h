#pragma once
// App-wide: the label "Game paused" at (100, 100, 50, 30) screen pixels while the app is without focus (a
// system dialog or another window above it) or in the background. At creation it marks the first start:
// the stored "FirstTime" becomes 1 and is never reset.
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class AppPaused : public tw::Behaviour {
public:
    static inline const char* kFirstTimeKey = "FirstTime";

    void awake() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onGui() override;

    bool paused() const { return isPaused; }
    void setPausedIgnored(bool) {}

    static void registerType(tw::TypeRegistry& registry);

private:
    bool isPaused = false;
};
