/*
 * Finds native objects by class and field name, then runs their methods by name. A failed object
 * or method lookup logs a warning and gives null or false, so callers must check what getStatic
 * returns before using call on it.
 */
#include "platform/device/NativeBridge.h"

#include "platform/core/Log.h"

namespace tw {

bool NativeObject::call(std::string_view method, const std::vector<std::string>& args) const {
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        Log::warning("native bridge: no method \"" + std::string(method) + "\"");
        return false;
    }
    // Runs on the caller's thread before returning; true means the method was found and run, not
    // that its work succeeded.
    it->second(args);
    return true;
}

void NativeBridge::defineStatic(const std::string& className, const std::string& field,
                                std::shared_ptr<NativeObject> object) {
    // Adds the class on first use. Defining the same field again replaces the object.
    classes_[className][field] = std::move(object);
}

bool NativeBridge::hasClass(std::string_view className) const {
    return classes_.find(className) != classes_.end();
}

std::shared_ptr<NativeObject> NativeBridge::getStatic(std::string_view className, std::string_view field) const {
    auto c = classes_.find(className);
    if (c == classes_.end()) {
        Log::warning("native bridge: no class \"" + std::string(className) + "\"");
        return nullptr;
    }
    auto f = c->second.find(field);
    if (f == c->second.end()) {
        Log::warning("native bridge: class \"" + std::string(className) + "\" has no static \"" + std::string(field) +
                     "\"");
        return nullptr;
    }
    return f->second;
}

} // namespace tw
