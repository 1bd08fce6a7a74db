#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The deployment settings of a build, read from one JSON file (content/config/deployment.json): store
/// and web addresses, the package identifier, mail recipients, ad ids. Values are read by JSON pointer
/// ("/links/moreApps"). Nothing of it is built into the code.
///
/// Reading never throws: a missing value gives the fallback, a value of the wrong kind or an address
/// that isUrlAllowed() refuses gives the fallback and one error line naming "file:/pointer".
class DeploymentSettings {
public:
    DeploymentSettings() = default;
    DeploymentSettings(nlohmann::json doc, std::string file);

    /// Reads the file. Throws DataError naming the file (and line) when it is not a JSON object.
    static DeploymentSettings load(const std::string& path);

    const std::string& file() const { return file_; }
    bool has(std::string_view pointer) const;
    std::string text(std::string_view pointer, const std::string& fallback = "") const;
    std::vector<std::string> textList(std::string_view pointer) const;
    /// A text that must be an allowed address (https, http, mailto); the fallback otherwise.
    std::string url(std::string_view pointer, const std::string& fallback = "") const;
    const nlohmann::json& document() const { return doc_; }

private:
    const nlohmann::json* find(std::string_view pointer) const;
    void complain(std::string_view pointer, const std::string& problem) const;

    nlohmann::json doc_ = nlohmann::json::object();
    std::string file_ = "(no deployment settings)";
};

} // namespace tw
