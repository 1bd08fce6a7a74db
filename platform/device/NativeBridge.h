#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// An object living on the native side of the bridge: methods by name that take string arguments.
class NativeObject {
public:
    using Method = std::function<void(const std::vector<std::string>&)>;
    void define(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }
    /// Calls the method; false (and a log line) when the object has none of that name.
    bool call(std::string_view method, const std::vector<std::string>& args) const;

private:
    std::map<std::string, Method, std::less<>> methods_;
};

/// The bridge to platform classes (Java classes on Android). Game code asks for a class by its full
/// name, reads a static object of it and calls methods on that; a desktop build defines the classes it
/// stands in for. A class or static that is not there gives null and one log line, never a crash.
class NativeBridge {
public:
    void defineStatic(const std::string& className, const std::string& field, std::shared_ptr<NativeObject> object);
    bool hasClass(std::string_view className) const;
    /// The static object `field` of `className`, or null.
    std::shared_ptr<NativeObject> getStatic(std::string_view className, std::string_view field) const;

private:
    std::map<std::string, std::map<std::string, std::shared_ptr<NativeObject>, std::less<>>, std::less<>> classes_;
};

} // namespace tw
