#pragma once
#include <functional>
#include <map>
#include <string>

namespace tw {

/// Lets the loader check asset names of kinds whose module is present ("sprite", "clip", "anim" ...).
/// A kind nobody registered is not checked: a headless test without the renderer still loads scenes.
class AssetCatalog {
public:
    using Exists = std::function<bool(const std::string& name)>;
    void registerKind(const std::string& kind, Exists exists) { kinds_[kind] = std::move(exists); }
    /// True when the kind is unknown here or the name exists.
    bool check(const std::string& kind, const std::string& name) const {
        auto it = kinds_.find(kind);
        return it == kinds_.end() || it->second(name);
    }
    bool knowsKind(const std::string& kind) const { return kinds_.count(kind) > 0; }

private:
    std::map<std::string, Exists> kinds_;
};

} // namespace tw
