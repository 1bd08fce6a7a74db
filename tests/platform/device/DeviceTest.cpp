/*
 * Checks the device services that the game reaches through Device: opening addresses, the mail
 * plugin bridge, going to the background and back, network state and deployment settings. The
 * fixture swaps in a recording launcher, so an accepted address ends up in a list and no program
 * starts. Only the last test uses the real launcher, with a script in place of xdg-open. Time is
 * simulated: frames and background stays move the device's clock without real waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

// Keeps both kinds of callback in one list, so their order relative to each other can be checked.
class LifecycleRecorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void onApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "unfocus"); }
    void onApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

class DeviceTest : public EngineFixture {
protected:
    // recorder is declared after device but is already set here, because all members are
    // initialised before the constructor body runs.
    DeviceTest() : device(Device::of(engine())) { device.setLauncher(recorder); }
    Device& device;
    std::shared_ptr<RecordingUrlLauncher> recorder = std::make_shared<RecordingUrlLauncher>();
};

TEST_F(DeviceTest, OpensAllowedAddressesAndRefusesTheRestWithALogLine) {
    LogCapture log;
    EXPECT_TRUE(device.openUrl("https://example.com/more"));
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.openUrl("sh -c 'rm -rf /'"));
    // Only the accepted address reaches the launcher; the two refused ones stop earlier and leave
    // one log line each.
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://example.com/more"});
    EXPECT_EQ(device.lastOpened(), "https://example.com/more");
    EXPECT_EQ(log.count("not opening"), 2);
}

TEST_F(DeviceTest, MailPluginThroughTheBridgeOpensAMailtoWithAllFourValues) {
    auto plugin = device.bridge().getStatic(Device::kMailPluginClass, "instance");
    ASSERT_TRUE(plugin);
    EXPECT_TRUE(plugin->call("sendEmail", {"Tidewatch", "com.tidewatch.game", "1.0.1", "help@example.com"}));
    ASSERT_EQ(recorder->opened().size(), 1u);
    // The colon becomes %3A and each line break %0D%0A. The body ends with an empty line after the
    // version.
    EXPECT_EQ(recorder->opened()[0], "mailto:help@example.com?subject=Tidewatch"
                                     "&body=Package%3A%20com.tidewatch.game%0D%0AVersion%3A%201.0.1%0D%0A%0D%0A");
    LogCapture log;
    EXPECT_FALSE(device.bridge().getStatic("no.such.Class", "instance"));
    EXPECT_FALSE(plugin->call("sendSms", {}));
    // One line for the unknown class and one for the unknown method; neither call throws.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DeviceTest, BackgroundAndBackSendsFocusAndPauseAndMovesTheWallClock) {
    auto* r = scene().createObject("R")->addComponent<LifecycleRecorder>();
    step(60);
    auto before = device.utcNow();
    device.enterBackground();
    device.enterBackground(); // already away: nothing more
    // The argument is the number of seconds spent away, which is added to the wall clock.
    device.enterForeground(31.0);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    double away = std::chrono::duration<double>(device.utcNow() - before).count();
    EXPECT_NEAR(away, 31.0, 1e-3);
    // Sixty frames of 1/60 second add one second to the 31 spent away, giving 32.
    step(60);
    EXPECT_NEAR(std::chrono::duration<double>(device.utcNow() - before).count(), 32.0, 1e-3);
}

TEST_F(DeviceTest, BackgroundRequestFromAutomationRunsAtTheFrameEnd) {
    registerDevice(engine().registry());
    auto* r = scene().createObject("R")->addComponent<LifecycleRecorder>();
    step();
    auto before = device.utcNow();
    // Setting the value only records the request; the step below carries it out.
    engine().registry().findGlobals("Device")->find("backgroundSeconds")->set(10.0);
    step();
    // The whole trip away and back fits in one frame: unfocus, pause, resume, focus.
    EXPECT_EQ(r->calls.size(), 4u);
    EXPECT_NEAR(std::chrono::duration<double>(device.utcNow() - before).count(), 10.0 + 1.0 / 60.0, 1e-3);
    engine().registry().findGlobals("Device")->find("network")->set("none");
    EXPECT_EQ(device.networkReachability(), NetworkReachability::NotReachable);
    // Lifts the forced "none", so the override on the next line can take effect.
    engine().registry().findGlobals("Device")->find("network")->set("system");
    device.overrideNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(device.networkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(DeviceTest, DeploymentSettingsNameFileAndPointerForBadValues) {
    std::string path = tempDir() + "/deployment.json";
    std::ofstream(path) << R"({"links": {"store": "https://s.example/x", "bad": "file:///x", "num": 3},
                               "ids": ["a", 2, "c"]})";
    DeploymentSettings s = DeploymentSettings::load(path);
    LogCapture log;
    EXPECT_EQ(s.url("/links/store"), "https://s.example/x");
    EXPECT_EQ(s.url("/links/bad", "fallback"), "fallback");
    EXPECT_EQ(s.text("/links/num", "n"), "n");
    EXPECT_EQ(s.text("/links/none", "x"), "x");
    // A bad entry is dropped and the rest keep their order. The log still gives its index in the
    // file, /ids/1.
    EXPECT_EQ(s.textList("/ids"), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(log.contains(path + ":/links/bad: address refused"));
    EXPECT_TRUE(log.contains(path + ":/links/num: expected a string"));
    EXPECT_TRUE(log.contains(path + ":/ids/1: expected a string"));

    // Opening the stream again truncates the file. Single bad values fall back with a log line,
    // but a file that does not parse throws.
    std::ofstream(path) << "{ not json";
    EXPECT_THROW(DeploymentSettings::load(path), DataError);
}

// The desktop launcher runs xdg-open with the address as one argument and no shell: shell syntax in an
// address is never run. A stand-in xdg-open on PATH records what it was given.
TEST_F(DeviceTest, SpawnLauncherPassesTheAddressAsOneArgumentWithoutAShell) {
    std::string bin = tempDir() + "/bin";
    std::filesystem::create_directories(bin);
    std::string record = tempDir() + "/args.txt";
    std::string marker = tempDir() + "/pwned";
    {
        std::ofstream s(bin + "/xdg-open");
        // Records the argument count and the first argument, so a split address would show a count
        // other than 1.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record << "'\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    // The script's folder comes first so it is found before any installed xdg-open. The old
    // entries stay because the commands still need them.
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    device.setLauncher(std::make_shared<SpawnUrlLauncher>());
    // ${IFS} stands in for a space, since addresses with spaces are refused. Either form of
    // substitution would create the marker file if a shell read the address.
    std::string url = "https://example.com/$(touch${IFS}" + marker + ")`touch${IFS}" + marker + "`;x";
    EXPECT_TRUE(device.openUrl(url));
    setenv("PATH", saved.c_str(), 1);
    std::string got;
    // The script runs as a separate process, so its output is polled for up to 200 times 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
} // namespace tw::test
