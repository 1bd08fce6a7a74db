/*
 * Answers lookups into one parsed JSON document, falling back where a value can't be used. load()
 * parses the file and the constructor insists on an object. The typed readers all go through
 * find(), which turns a missing or malformed pointer into null, and report wrong kinds through
 * complain(). url() builds on text() and adds the address policy.
 */
#include "platform/device/DeploymentSettings.h"

#include <fstream>
#include <sstream>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"

namespace tw {

DeploymentSettings::DeploymentSettings(nlohmann::json doc, std::string file)
    : doc_(std::move(doc)), file_(std::move(file)) {
    // Checks doc_, not doc, which has already been moved from.
    if (!doc_.is_object())
        throw DataError(file_, "expected a JSON object of deployment settings");
}

DeploymentSettings DeploymentSettings::load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw DataError(path, "cannot open the deployment settings");
    // The stream above only tests that the file opens, so that failure gets its own message; the
    // parser is given the path, not the stream.
    nlohmann::json doc = readJsonFile(path);
    return DeploymentSettings(std::move(doc), path);
}

// The result points into doc_, so it must not outlive this object. A pointer without its leading
// slash, such as "links/moreApps", makes the json_pointer constructor throw, which ends as null
// here.
const nlohmann::json* DeploymentSettings::find(std::string_view pointer) const {
    try {
        nlohmann::json::json_pointer p{std::string(pointer)};
        if (!doc_.contains(p))
            return nullptr;
        return &doc_.at(p);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

void DeploymentSettings::complain(std::string_view pointer, const std::string& problem) const {
    Log::error(file_ + ":" + std::string(pointer) + ": " + problem);
}

// A key whose value is JSON null still counts as present, though text() would reject it.
bool DeploymentSettings::has(std::string_view pointer) const {
    return find(pointer) != nullptr;
}

std::string DeploymentSettings::text(std::string_view pointer, const std::string& fallback) const {
    const nlohmann::json* v = find(pointer);
    if (!v)
        return fallback;
    if (!v->is_string()) {
        complain(pointer, "expected a string, got " + v->dump());
        return fallback;
    }
    return v->get<std::string>();
}

std::vector<std::string> DeploymentSettings::textList(std::string_view pointer) const {
    const nlohmann::json* v = find(pointer);
    if (!v)
        return {};
    if (!v->is_array()) {
        complain(pointer, "expected an array of strings, got " + v->dump());
        return {};
    }
    std::vector<std::string> out;
    // A bad element is skipped, not fatal: ["a", 5, "b"] under /x yields a and b, with an error
    // naming /x/1. Positions in the result can therefore differ from those in the file.
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            complain(std::string(pointer) + "/" + std::to_string(i), "expected a string, got " + (*v)[i].dump());
            continue;
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

std::string DeploymentSettings::url(std::string_view pointer, const std::string& fallback) const {
    // An empty string in the file is treated like a missing value. The fallback is returned as
    // given, without passing the policy check.
    std::string u = text(pointer, "");
    if (u.empty())
        return fallback;
    std::string why;
    if (!isAllowedUrl(u, &why)) {
        complain(pointer, "address refused: " + why);
        return fallback;
    }
    return u;
}

} // namespace tw
