/*
 * Joins one engine to the system around it: opening addresses, reading the network state, keeping
 * the clock and passing on pauses. Mail from composeMail() or the desktop plugin ends in
 * openUrl(), so one policy check covers both. DeviceGlobals shares part of this state with
 * scripts; the network value is read on each reachability query, and backgroundSeconds at frame
 * end.
 */
#include "platform/device/Device.h"

#include <cstdlib>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"
#include "platform/scene/Engine.h"

namespace tw {

namespace {
// Automation's view of the device (one engine at a time, so one set of values).
struct DeviceGlobals {
    static inline std::string network = "system";
    static inline std::string lastOpened;
    static inline int openedCount = 0;
    static inline float backgroundSeconds = 0.0f;
};

// An empty variable or "0" does not force headless mode, but it does not prevent it either: the
// display check below still decides.
bool headlessRun() {
    const char* h = std::getenv("TIDEWATCH_HEADLESS");
    if (h && *h && std::string(h) != "0")
        return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}
} // namespace

Device::Device(Engine& engine) : engine_(&engine), startUtc_(std::chrono::system_clock::now()) {
    if (headlessRun())
        launcher_ = std::make_shared<RecordingUrlLauncher>();
    else
        launcher_ = std::make_shared<SpawnUrlLauncher>();
    // A value that does not parse leaves reachability_ empty, so queries go on to probe the
    // system.
    if (const char* n = std::getenv("TIDEWATCH_NETWORK")) {
        NetworkReachability r;
        if (parseNetworkReachability(n, r))
            reachability_ = r;
    }
    // These statics outlast a Device, so they are reset here; otherwise a second engine in the
    // same process would start with the first one's values.
    DeviceGlobals::network = "system";
    DeviceGlobals::lastOpened.clear();
    DeviceGlobals::openedCount = 0;
    DeviceGlobals::backgroundSeconds = 0.0f;
    defineDesktopPlugins();
}

Device::~Device() = default;

Device& Device::of(Engine& engine) {
    if (Device* d = engine.service<Device>())
        return *d;
    return *engine.addService(std::make_shared<Device>(engine));
}

bool Device::openUrl(std::string_view url) {
    std::string why;
    if (!isAllowedUrl(url, &why)) {
        // The address is cut to 200 characters to keep a huge one from flooding the log.
        Log::warning("not opening \"" + std::string(url.substr(0, 200)) + "\": " + why);
        lastFailure_ = "not an address the game opens";
        ++failed_;
        return false;
    }
    std::string u(url);
    Log::debug("opening " + u);
    if (!launcher_ || !launcher_->launch(u)) {
        lastFailure_ = "the system could not open it";
        ++failed_;
        return false;
    }
    // Reached only after the launcher accepted the address, so refused or failed attempts change
    // neither the last address nor the count.
    lastOpened_ = u;
    DeviceGlobals::lastOpened = u;
    ++DeviceGlobals::openedCount;
    return true;
}

bool Device::composeMail(const MailDraft& draft) {
    return openUrl(mailtoAddress(draft));
}

// The script value wins, then the pinned state (environment or override), then a live probe.
// "system" or an unparsable script value falls through to the next source.
NetworkReachability Device::networkReachability() const {
    NetworkReachability r;
    if (DeviceGlobals::network != "system" && parseNetworkReachability(DeviceGlobals::network, r))
        return r;
    if (reachability_)
        return *reachability_;
    return probeNetworkReachability();
}

void Device::quit() {
    engine_->requestQuit();
}

std::chrono::system_clock::time_point Device::utcNow() const {
    // Built on engine time, not a fresh clock reading: a start of 12:00:00, 90 seconds of running
    // and 30 away give 12:02:00.
    double s = engine_->time().realtimeSinceStartup() + awaySeconds_;
    return startUtc_ +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s));
}

void Device::enterBackground() {
    // A repeated call does nothing, so the engine gets one focus and pause pair per trip.
    if (background_)
        return;
    background_ = true;
    engine_->applicationFocus(false);
    engine_->applicationPause(true);
}

void Device::enterForeground(double secondsAway) {
    if (!background_)
        return;
    background_ = false;
    // Added before the callbacks below, so code that calls utcNow() while resuming already sees
    // the time away. Zero or negative values are ignored, which keeps the clock from going back.
    if (secondsAway > 0)
        awaySeconds_ += secondsAway;
    // Undoes enterBackground() in reverse order: unpause first, then focus.
    engine_->applicationPause(false);
    engine_->applicationFocus(true);
}

const DeploymentSettings& Device::settings() {
    if (!settings_) {
        std::string path = engine_->contentDir() + "/config/deployment.json";
        if (const char* p = std::getenv("TIDEWATCH_DEPLOYMENT"); p && *p)
            path = p;
        try {
            settings_ = DeploymentSettings::load(path);
        } catch (const DataError& e) {
            Log::error(e.what());
            // Storing empty settings after a failure means the file is not tried again and the
            // error is not logged on every call.
            settings_ = DeploymentSettings();
        }
    }
    return *settings_;
}

void Device::frameEnd() {
    if (DeviceGlobals::backgroundSeconds > 0.0f) {
        double away = DeviceGlobals::backgroundSeconds;
        // Cleared before the callbacks run, so one request causes one trip and a value set during
        // them is kept for a later frame end.
        DeviceGlobals::backgroundSeconds = 0.0f;
        enterBackground();
        enterForeground(away);
    }
}

void Device::defineDesktopPlugins() {
    auto mail = std::make_shared<NativeObject>();
    // The method captures this, so it may be called only while this Device lives. Arguments are
    // subject, package, version and recipient, in that order; missing ones become empty strings.
    mail->define("sendEmail", [this](const std::vector<std::string>& a) {
        auto arg = [&a](size_t i) { return i < a.size() ? a[i] : std::string(); };
        MailDraft d;
        d.subject = arg(0);
        d.recipient = arg(3);
        d.body = "Package: " + arg(1) + "\nVersion: " + arg(2) + "\n\n";
        composeMail(d);
    });
    bridge_.defineStatic(kMailPluginClass, "instance", mail);
}

void registerDevice(TypeRegistry& registry) {
    // Registers pointers to statics, which stay valid whether or not a Device exists.
    registry.globals("Device")
        .field("network", &DeviceGlobals::network)
        .field("lastOpened", &DeviceGlobals::lastOpened)
        .field("openedCount", &DeviceGlobals::openedCount)
        .field("backgroundSeconds", &DeviceGlobals::backgroundSeconds);
}

} // namespace tw
