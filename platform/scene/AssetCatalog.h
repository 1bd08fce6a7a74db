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

    /// Reads an asset of this kind now, so the loader finds a bad recipe when the scene loads instead of
    /// at first use; throws DataError naming the recipe's own file.
    using Validate = std::function<void(const std::string& name)>;
    void registerValidator(const std::string& kind, Validate validate) { validators_[kind] = std::move(validate); }
    void validate(const std::string& kind, const std::string& name) const {
        if (auto it = validators_.find(kind); it != validators_.end())
            it->second(name);
    }

private:
    std::map<std::string, Exists> kinds_;
    std::map<std::string, Validate> validators_;
};

} // namespace tw
