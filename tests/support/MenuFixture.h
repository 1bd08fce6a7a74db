#pragma once
// A fixture for the menu screens and the advertising layer: an engine with the component types of every
// module those screens use, physics for the tap rays, the ad network with quick, fixed settings, and a
// recording URL launcher. Helpers build the ads manager from its prefab and drive ads to the end.
#include <memory>
#include <string>

#include "support/EngineFixture.h"

class AdsManagerWrapper;

namespace tw {
class LocalAdNetwork;
class MobileAds;
class RecordingUrlLauncher;
} // namespace tw

namespace tw::test {

class MenuFixture : public EngineFixture {
protected:
    MenuFixture();
    ~MenuFixture() override;

    /// Builds scene objects from a JSON document ({"objects": [...]}) into the live scene and wakes them.
    void build(const std::string& json, const std::string& file = "fixture.json");
    /// Adds the ads manager from its prefab (once) and returns it.
    AdsManagerWrapper& manager();
    /// Gives the manager the answer and waits until it is initialised and its first ads have loaded.
    void initialise(bool agree = true);
    /// Presses the close button of the full-screen ad that is up, and lets the app come back.
    void closeAd();
    /// The format of the full-screen ad on the screen, "" when none.
    std::string showing();
    /// Presses an object the way a player does: a mouse press and release (two frames) at the point of the
    /// screen where the topmost camera that renders its layer shows it. Fails the test when it is not there.
    void tap(const std::string& name);
    /// Loads a scene of the game's build list (content/scenes/build.json) and runs its first frame.
    void open(const std::string& scene);

    MobileAds& sdk();
    LocalAdNetwork& network();
    std::shared_ptr<RecordingUrlLauncher> opened;
};

} // namespace tw::test
