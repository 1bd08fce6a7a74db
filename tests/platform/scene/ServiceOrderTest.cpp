/*
 * Installs the same services into fresh engines in three different orders and checks that the
 * engine lists them in one fixed order each time. Every install is a callback, so an order is just
 * a list passed to serviceOrder, which returns the type names to compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/device/Device.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace tw::test {
namespace {

// Overrides no hook; it serves only as a type that must sort behind the platform's services.
struct Late : EngineService {};

std::vector<std::string> serviceOrder(const std::vector<std::function<void(Engine&)>>& installs) {
    Engine engine;
    for (const auto& install : installs)
        install(engine);
    std::vector<std::string> out;
    // typeid on the dereferenced pointer gives the service's real type, not its base. The names
    // vary between compilers, so the expected list is built from typeid too.
    for (const auto& s : engine.services())
        out.push_back(typeid(*s).name());
    return out;
}

// The windowed driver installs the renderer before the game installs audio, the headless run the other
// way round: the hooks run in one order all the same.
TEST(ServiceOrderTest, HooksRunInOneOrderWhateverTheInstallOrder) {
    auto audio = [](Engine& e) { installAudio(e, /*headless=*/true, /*loadSounds=*/false); };
    auto render = [](Engine& e) { installRender(e); };
    auto physics = [](Engine& e) { installPhysics(e); };
    auto anim = [](Engine& e) { AnimationLibrary::of(e); };
    auto device = [](Engine& e) { Device::of(e); };
    auto ads = [](Engine& e) { MobileAds::of(e); };
    auto late = [](Engine& e) { e.addService(std::make_shared<Late>()); };

    // Tweens must come first although no callback above names it.
    const std::vector<std::string> expected{typeid(Tweens).name(),           typeid(AudioService).name(),
                                            typeid(RenderService).name(),    typeid(AnimationLibrary).name(),
                                            typeid(PhysicsWorld).name(),     typeid(Device).name(),
                                            typeid(MobileAds).name(),        typeid(Late).name()};
    EXPECT_EQ(serviceOrder({audio, render, anim, physics, device, ads, late}), expected);
    // Late goes in first here and must still end up last.
    EXPECT_EQ(serviceOrder({late, render, audio, anim, physics, device, ads}), expected);
    // The platform services go in exactly backwards, so plain insertion order cannot pass.
    EXPECT_EQ(serviceOrder({ads, device, physics, anim, render, audio, late}), expected);
}

} // namespace
} // namespace tw::test
