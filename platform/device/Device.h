#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DeploymentSettings.h"
#include "platform/device/MailDraft.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/UrlLauncher.h"
#include "platform/fwd.h"
#include "platform/scene/EngineService.h"

namespace tw {

/// The device the game runs on: opening addresses, composing mail, network reachability, quitting,
/// the wall clock, going to the background and back, the bridge to platform classes and the
/// deployment settings. An engine service; `Device::of(engine)` adds it on first use.
///
/// Headless runs (TIDEWATCH_HEADLESS set, or no display) open nothing: the launcher records what it was
/// asked to open, which tests and automation read back.
class Device : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Device; }
    /// The desktop stand-in for the platform's mail plugin: static "instance", method "sendEmail" with
    /// subject, package id, version and recipient; it opens a mailto address carrying all four.
    static constexpr const char* kMailPluginClass = "tw.device.MailPlugin";

    explicit Device(Engine& engine);
    ~Device() override;

    static Device& of(Engine& engine);

    /// Opens an https, http or mailto address in the system's browser or mail client. Anything else is
    /// refused with a log line (false).
    bool openUrl(std::string_view url);
    /// Opens the mail client with this draft (a mailto address).
    bool composeMail(const MailDraft& draft);

    NetworkReachability networkReachability() const;
    /// Pins what networkReachability() answers (tests, automation); nullopt asks the system again.
    void overrideNetworkReachability(std::optional<NetworkReachability> state) { reachability_ = state; }

    /// Asks the driver to end the run after this frame.
    void quit();

    /// The UTC wall clock as the game sees it: the start time plus the engine's unscaled time plus the
    /// time spent in the background, so a headless run that steps its frames is repeatable.
    std::chrono::system_clock::time_point utcNow() const;

    /// The app loses focus and is paused (another activity covers it).
    void enterBackground();
    /// The app comes back after `secondsAway` of wall-clock time (which utcNow() then includes).
    void enterForeground(double secondsAway = 0.0);
    bool inBackground() const { return background_; }

    NativeBridge& bridge() { return bridge_; }

    /// The deployment settings, read from <content>/config/deployment.json (or TIDEWATCH_DEPLOYMENT) on
    /// first use. A file that cannot be read logs its error and leaves every value at its fallback.
    const DeploymentSettings& settings();
    void setSettings(DeploymentSettings settings) { settings_ = std::move(settings); }

    void setLauncher(std::shared_ptr<UrlLauncher> launcher) { launcher_ = std::move(launcher); }
    /// The recording launcher, when this run records instead of opening.
    RecordingUrlLauncher* recorder() const { return dynamic_cast<RecordingUrlLauncher*>(launcher_.get()); }
    /// Every address opened (or recorded) in this run, in order; the last one for automation.
    const std::string& lastOpened() const { return lastOpened_; }

    void frameEnd() override;

private:
    void defineDesktopPlugins();

    Engine* engine_;
    std::shared_ptr<UrlLauncher> launcher_;
    NativeBridge bridge_;
    std::optional<DeploymentSettings> settings_;
    std::optional<NetworkReachability> reachability_;
    std::chrono::system_clock::time_point startUtc_;
    double awaySeconds_ = 0.0;
    bool background_ = false;
    std::string lastOpened_;
};

/// Registers the "Device" global set for automation scripts:
///   Device.network ("system", "none", "carrier", "lan"), Device.lastOpened (read),
///   Device.openedCount (read), Device.backgroundSeconds (set N: at the end of that frame the app goes
///   to the background and comes back N seconds of wall-clock time later).
void registerDevice(TypeRegistry& registry);

} // namespace tw
