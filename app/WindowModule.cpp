// The executable's windowed driver: the SDL, OpenGL and SDL_mixer code is a module of its own
// (tidewatch-window.so beside the executable), loaded only when a window is to open, so a headless run
// never maps those libraries and the seventy they bring. The tests and benchmarks link that code directly
// and take makeSdlDriver from platform/app/SdlDriverFactory.cpp instead of this file.
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/app/SdlDriverFactory.h"
#include "platform/core/Log.h"

namespace tw {

namespace {

constexpr const char* kModuleName = "tidewatch-window.so";
constexpr const char* kEntryName = "tidewatchMakeWindowDriver";

std::string modulePath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? std::string(kModuleName) : (exe.parent_path() / kModuleName).string();
}

} // namespace

std::unique_ptr<Driver> makeSdlDriver() {
    const std::string path = modulePath();
    // Every name bound at once: a module out of step with this executable fails here, not mid-game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        Log::error("cannot load the window module " + path + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    using Entry = Driver* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, kEntryName));
    if (!entry) {
        Log::error("the window module " + path + " has no " + kEntryName);
        return nullptr;
    }
    // The module stays loaded until exit: the driver's code and the audio mixer it hands over live in it.
    return std::unique_ptr<Driver>(entry());
}

} // namespace tw
