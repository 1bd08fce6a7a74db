/*
 * Drives a LocalAdNetwork from the engine's frame hooks and mirrors its state into static values
 * that automation scripts read. Both frame hooks end in step(), which hands the network the time
 * and the scripts' failing units, turns a press on the close button into a close request, and
 * applies the resulting transition to the device and the engine. It then advances the network's
 * worker and publishes the new state. Painting runs apart from this, in the GUI hooks, and happens
 * once per GUI pass.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/HouseAdPainter.h"

#include <cstdlib>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"

namespace tw {

namespace {
// Automation's view of the network (one engine at a time, so one set of values).
struct AdNetworkGlobals {
    static inline bool close = false;
    static inline std::string showing;
    static inline float watched = 0.0f;
    static inline std::string banners;
    static inline std::string lastServed;
    static inline int consent = -1;
    static inline int servedPersonalised = 0;
    static inline int servedGeneral = 0;
    static inline std::vector<std::string> failingUnits;
};

AdNetworkConfig loadConfig(const Engine& engine) {
    std::string path = engine.contentDir() + "/config/adnetwork.json";
    // A variable that is set but empty counts as not set, so the path in the content directory
    // stays.
    if (const char* p = std::getenv("TIDEWATCH_AD_NETWORK"); p && *p)
        path = p;
    try {
        return AdNetworkConfig::load(path);
    } catch (const DataError& e) {
        // Only a DataError falls back to the defaults; any other exception leaves the MobileAds
        // constructor, which calls this in its initialiser list.
        Log::error(std::string(e.what()) + " (the ad network runs with its defaults)");
        return AdNetworkConfig{};
    }
}

std::string sizeName(const AdSize& s) {
    switch (s.kind) {
    case AdSize::Kind::SmartBanner:
        return "smart";
    case AdSize::Kind::AnchoredAdaptive:
        return "adaptive";
    case AdSize::Kind::Fixed:
        break;
    }
    // Only fixed sizes get here: 320 by 50 becomes "320x50".
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}
} // namespace

MobileAds::MobileAds(Engine& engine)
    : engine_(&engine), network_(std::make_shared<LocalAdNetwork>(loadConfig(engine))) {
    // These values are static and outlive an engine, so each new service clears what the last one
    // left, including an unused close request and the list of failing units.
    AdNetworkGlobals::close = false;
    AdNetworkGlobals::showing.clear();
    AdNetworkGlobals::watched = 0.0f;
    AdNetworkGlobals::banners.clear();
    AdNetworkGlobals::lastServed.clear();
    AdNetworkGlobals::consent = -1;
    AdNetworkGlobals::servedPersonalised = 0;
    AdNetworkGlobals::servedGeneral = 0;
    AdNetworkGlobals::failingUnits.clear();
    network_->setNow(engine.time().realtimeSinceStartup());
    // The closure holds the engine's address, so the engine must outlive every call of it.
    network_->setClock([e = &engine] { return e->time().realtimeSinceStartup(); });
}

// Once this service is gone no step() can see the Uncovered transition, so an engine still
// suspended by an ad is resumed here.
MobileAds::~MobileAds() {
    // Nothing may arrive for a game that is going away; the worker stops with the network.
    if (engine_->suspended())
        engine_->setSuspended(false);
}

MobileAds& MobileAds::of(Engine& engine) {
    if (MobileAds* m = engine.service<MobileAds>())
        return *m;
    Device::of(engine);
    return *engine.addService(std::make_shared<MobileAds>(engine));
}

void MobileAds::initialize(InitDone done) {
    // Set when the start is requested, so initialized() can be true before `done` has reported.
    initialized_ = true;
    network_->initialize(std::move(done));
}

void MobileAds::setRequestConfiguration(RequestConfiguration configuration) {
    requestConfiguration_ = std::move(configuration);
    std::string ids;
    for (auto& id : requestConfiguration_.testDeviceIds)
        ids += (ids.empty() ? "" : ", ") + id;
    Log::debug("Ad network: test devices " + (ids.empty() ? std::string("(none)") : ids));
}

void MobileAds::loadInterstitial(const std::string& unitId, const AdRequest& request, LoadDone done) {
    network_->requestFullScreen(AdFormat::Interstitial, unitId, request, std::move(done));
}

void MobileAds::loadRewarded(const std::string& unitId, const AdRequest& request, LoadDone done) {
    network_->requestFullScreen(AdFormat::Rewarded, unitId, request, std::move(done));
}

void MobileAds::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadDone done) {
    network_->requestFullScreen(AdFormat::RewardedInterstitial, unitId, request, std::move(done));
}

void MobileAds::loadAppOpen(const std::string& unitId, Orientation, const AdRequest& request, LoadDone done) {
    network_->requestFullScreen(AdFormat::AppOpen, unitId, request, std::move(done));
}

std::shared_ptr<BannerView> MobileAds::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    auto v = std::make_shared<BannerView>(network_, unitId, size, position);
    network_->track(v);
    return v;
}

glm::vec4 MobileAds::closeButtonRect() const {
    float w = float(engine_->screen().width), h = float(engine_->screen().height);
    // Both lengths follow the height alone. On a 1280x720 screen the side is 72 and the margin
    // 21.6, so the button starts at x 1186.4, y 21.6.
    float side = h * 0.1f, margin = h * 0.03f;
    return {w - side - margin, margin, side, side};
}

void MobileAds::step() {
    double now = engine_->time().realtimeSinceStartup();
    network_->setScriptedFailingUnits(AdNetworkGlobals::failingUnits);
    network_->setNow(now);

    // A press counts only while the ad covers the app; before that it is ignored.
    if (network_->presentation() && network_->presentation()->covering) {
        bool pressed = false;
        glm::vec4 r = closeButtonRect();
        auto inside = [&](glm::vec2 p) {
            // With a height of 720, a touch at y 680 gives gy 40, which lies within the button's
            // 21.6 to 93.6.
            float gy = float(engine_->screen().height) - p.y; // input is bottom-left, GUI top-left
            return p.x >= r.x && p.x <= r.x + r.z && gy >= r.y && gy <= r.y + r.w;
        };
        Input& in = engine_->input();
        if (in.mouseButtonDown(0) && inside(in.mousePosition()))
            pressed = true;
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began && inside(t.position))
                pressed = true;
        if (pressed || AdNetworkGlobals::close)
            network_->requestClose();
    }
    // Cleared even when no ad was covering, so an early request cannot close a later ad.
    AdNetworkGlobals::close = false;

    switch (network_->step(now)) {
    case LocalAdNetwork::Transition::Covered:
        // The two cases mirror each other: the app goes to the background before the engine is
        // suspended and returns to the foreground after it is resumed, so both device calls are
        // made with the engine running.
        Device::of(*engine_).enterBackground();
        engine_->setSuspended(true);
        break;
    case LocalAdNetwork::Transition::Uncovered:
        engine_->setSuspended(false);
        Device::of(*engine_).enterForeground(0.0);
        break;
    case LocalAdNetwork::Transition::None:
        break;
    }
    network_->worker().advanceTo(now);
    publishState();
}

// Copies one way, from the network to the statics, so a script's write to one of these lasts only
// until the next step. `close` and `failingUnits` go the other way and are not touched here.
void MobileAds::publishState() {
    const auto& p = network_->presentation();
    AdNetworkGlobals::showing = p ? adFormatName(p->ad->format()) : "";
    AdNetworkGlobals::watched = float(network_->watchedSeconds());
    std::string banners;
    for (auto& b : network_->visibleBanners())
        banners += (banners.empty() ? "" : ",") + sizeName(b->size()) + "@" + adPositionName(b->position());
    AdNetworkGlobals::banners = banners;
    AdNetworkGlobals::lastServed = network_->lastServed();
    AdNetworkGlobals::servedPersonalised = network_->servedPersonalised();
    AdNetworkGlobals::servedGeneral = network_->servedGeneral();
    auto c = network_->adapter().hasUserConsent();
    AdNetworkGlobals::consent = c ? (*c ? 1 : 0) : -1;
}

void MobileAds::frameEnd() {
    step();
}

// Steps must go on while the engine is suspended: the close press is noticed in step(), and so is
// the transition that resumes the engine.
void MobileAds::suspendedFrame() {
    step();
}

// Whichever order the services were added in, one of the two hooks falls inside the GUI pass.
void MobileAds::guiBegin() {
    // Forgets the last painted frame, so a new pass paints even if frameCount() has not moved.
    paintedFrame_ = -1;
    paint();
}

void MobileAds::guiEnd() {
    // Does nothing when guiBegin() has already painted this frame.
    paint();
}

void MobileAds::paint() {
    long long frame = engine_->time().frameCount();
    if (paintedFrame_ == frame)
        return;
    RenderService* render = RenderService::find(*engine_);
    if (!render || !render->gui().inPass())
        return;
    // Marked only once a pass is known to be open, so a hook that falls outside it leaves the
    // painting to the other one.
    paintedFrame_ = frame;
    HouseAdPainter::paint(*engine_, *network_);
}

void registerAdNetwork(TypeRegistry& registry) {
    // The registry is given the addresses of statics, so scripts work on the same variables as
    // step(), and registering needs no MobileAds instance.
    registry.globals("AdNetwork")
        .field("close", &AdNetworkGlobals::close)
        .field("showing", &AdNetworkGlobals::showing)
        .field("watched", &AdNetworkGlobals::watched)
        .field("banners", &AdNetworkGlobals::banners)
        .field("lastServed", &AdNetworkGlobals::lastServed)
        .field("consent", &AdNetworkGlobals::consent)
        .field("servedPersonalised", &AdNetworkGlobals::servedPersonalised)
        .field("servedGeneral", &AdNetworkGlobals::servedGeneral)
        .field("failingUnits", &AdNetworkGlobals::failingUnits);
}

} // namespace tw
