#include "platform/data/Prefs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string errnoText(int err) {
    return std::strerror(err);
}

const char* jsonKind(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        return "nothing";
    // The signed, unsigned and float number kinds all end up here.
    default:
        return "a number";
    }
}

/// Local time as "20250131-235959", the suffix of a damaged file's copy.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

/// What is wrong with a settings file: where (a JSON pointer, "" for the whole file) and what.
struct Problem {
    // Appended to the file's path in the warning, so an empty pointer blames the file as a whole.
    std::string pointer;
    std::string what;
};

/// Decodes the file's text into `out`; the problem, if any.
std::optional<Problem> decode(const std::string& text, std::map<std::string, Prefs::Stored>& out) {
    Json doc;
    try {
        doc = parseJson(text, "");
    } catch (const DataError& e) {
        // where() is ":LINE" or ":/pointer" here, the file being named by the caller.
        std::string where = e.where().empty() ? "" : e.where().substr(1);
        if (!where.empty() && where.front() == '/')
            return Problem{where, e.problem()};
        return Problem{"", e.problem() + (where.empty() ? "" : " (line " + where + ")")};
    }
    if (!doc.is_object())
        return Problem{"", std::string("expected an object of settings, got ") + jsonKind(doc)};
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            // number_unsigned and number_integer both land here; anything outside int is not ours.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits)
                return Problem{childPointer("", key), "whole number out of range"};
            out[key] = int(value.get<std::int64_t>());
        } else if (value.is_number_float()) {
            double d = value.get<double>();
            if (!std::isfinite(float(d)))
                return Problem{childPointer("", key), "float out of range"};
            out[key] = float(d);
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            return Problem{childPointer("", key),
                           std::string("expected a whole number, float or string, got ") + jsonKind(value)};
        }
    }
    return std::nullopt;
}

constexpr double kFirstRetrySeconds = 1.0;
constexpr double kLongestRetrySeconds = 60.0;

/// Writes all of `data` to `fd`, across short writes and interruptions.
bool writeAll(const PrefsFileOps& ops, int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ops.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (!path_.empty())
        load();
}

std::string Prefs::defaultPath() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A leading slash is what makes the path absolute.
    if (xdg && xdg[0] == '/')
        return (fs::path(xdg) / "tidewatch" / "prefs.json").string();
    // HOME wins when it is set and not empty; otherwise the user database is asked.
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    // With no home at all, the path is relative to the working directory.
    if (home.empty())
        return (fs::path("tidewatch") / "prefs.json").string();
    return (fs::path(home) / ".local" / "share" / "tidewatch" / "prefs.json").string();
}

void Prefs::load() {
    std::error_code ec;
    // exists() answers false both for a missing file and for a failed lookup; ec tells them apart.
    // Neither case moves anything aside.
    if (!fs::exists(path_, ec)) {
        if (ec)
            Log::warning("Prefs: cannot look for " + path_ + ": " + ec.message() + "; starting from defaults");
        return; // first run: nothing stored yet
    }

    std::optional<Problem> problem;
    std::string text;
    {
        // The block closes the stream before the file may be renamed below.
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            problem = Problem{"", "cannot be read: " + errnoText(errno)};
        } else {
            std::ostringstream buf;
            buf << in.rdbuf();
            if (in.bad())
                problem = Problem{"", "cannot be read: " + errnoText(errno)};
            text = buf.str();
        }
    }
    // Decoding goes into a separate map, so values_ takes either the complete file or nothing from
    // it.
    std::map<std::string, Stored> loaded;
    if (!problem)
        problem = decode(text, loaded);
    if (!problem) {
        values_ = std::move(loaded);
        return;
    }

    // Keep the damaged file for whoever wants to rescue it; play goes on from defaults.
    std::string aside = path_ + ".damaged-" + timestamp();
    // A second damaged file within the same second gets "-2", the next "-3", so an earlier copy is
    // not overwritten by the rename.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
    // Reads like "prefs.json:/volume: float out of range", or without the pointer when the whole
    // file is at fault.
    std::string where = (problem->pointer.empty() ? path_ : path_ + ":" + problem->pointer) + ": " + problem->what;
    // The rename also frees path_, so the next flush() writes a new file there. damagedCopy_ is
    // set only if this worked.
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        damagedCopy_ = aside;
        Log::warning("Prefs: damaged settings file " + where + "; kept as " + aside + ", starting from defaults");
    } else {
        Log::warning("Prefs: damaged settings file " + where + "; could not keep it aside (" + errnoText(errno) +
                     "), starting from defaults");
    }
}

// Types are not converted here: a key that holds a float or a string gives the fallback, just like
// a missing key.
int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (const int* v = std::get_if<int>(&it->second))
        return *v;
    return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (const float* v = std::get_if<float>(&it->second))
        return *v;
    // A hand-edited file may write 3 for 3.0.
    if (const int* v = std::get_if<int>(&it->second))
        return float(*v);
    return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second))
        return *v;
    return fallback;
}

bool Prefs::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Prefs::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // Comparing variants compares the held type as well, so setting whole number 3 over float 3.0
    // counts as a change and replaces it.
    if (it != values_.end() && it->second == Stored(value))
        return;
    values_[key] = value;
    dirty_ = true;
}

int Prefs::addInt(const std::string& key, int delta, int fallback) {
    const long long sum = static_cast<long long>(getInt(key, fallback)) + delta;
    const int held = int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    setInt(key, held);
    return held;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no NaN or infinity; storing one would make the next load see a damaged file.
        Log::warning("Prefs: ignored a non-finite float for \"" + key + "\"");
        return;
    }
    auto it = values_.find(key);
    // An equal float leaves dirty_ alone, so setting the same value repeatedly causes no disk
    // writes.
    if (it != values_.end() && it->second == Stored(value))
        return;
    values_[key] = value;
    dirty_ = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Stored(value))
        return;
    values_[key] = value;
    dirty_ = true;
}

void Prefs::deleteKey(const std::string& key) {
    // erase returns how many entries went, so deleting an unknown key does not cause a write.
    if (values_.erase(key))
        dirty_ = true;
}

void Prefs::deleteAll() {
    if (values_.empty())
        return;
    values_.clear();
    dirty_ = true;
}

// Unlike the typed getters, this hands back the value with whatever type it was stored as, and
// tells a missing key apart from a value equal to some fallback.
std::optional<Prefs::Stored> Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool Prefs::flush() {
    if (!dirty_)
        return true;
    if (path_.empty()) {
        dirty_ = false; // memory only: nothing to write
        return true;
    }
    // One failure may be passing (retried at the next flush); a second one starts the back-off.
    if (failures_ >= 2 && ops_.now() < nextTry_)
        return false;
    const std::string error = write();
    if (error.empty()) {
        if (failing_)
            Log::info("Prefs: settings are saved again to " + path_);
        failing_ = false;
        failures_ = 0;
        return true;
    }
    if (!failing_) // the rest of a run of failures says nothing new
        Log::error(error + "; progress is not being saved, retrying");
    failing_ = true;
    ++failures_;
    if (failures_ >= 2)
        nextTry_ = ops_.now() + std::min(kLongestRetrySeconds, kFirstRetrySeconds * double(1 << std::min(failures_ - 2, 6)));
    return false;
}

std::string Prefs::write() {
    Json doc = Json::object();
    for (const auto& [key, value] : values_) {
        if (const float* f = std::get_if<float>(&value)) {
            // Through the float's shortest text, so 0.1f is written "0.1", not 0.10000000149011612.
            char buf[32];
            auto end = std::to_chars(buf, buf + sizeof buf, *f).ptr;
            double d = *f;
            std::from_chars(buf, end, d);
            doc[key] = d;
        } else {
            std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
        }
    }
    // Floats are written with a decimal point (3.0), so they read back as floats, not whole numbers.
    std::string text = doc.dump(2) + "\n";

    fs::path target(path_);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return "Prefs: cannot create folder " + folder.string() + " for " + path_ + ": " + ec.message();
    }

    std::string temp = path_ + ".tmp";
    int fd = ops_.open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return "Prefs: cannot write " + temp + ": " + errnoText(errno);
    // The data must be on the disk before the rename makes it the settings file.
    bool ok = writeAll(ops_, fd, text) && ops_.fsync(fd) == 0;
    int err = errno;
    if (ops_.close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ops_.unlink(temp);
        return "Prefs: cannot write " + temp + ": " + errnoText(err);
    }
    if (ops_.rename(temp, path_) != 0) {
        err = errno;
        ops_.unlink(temp);
        return "Prefs: cannot replace " + path_ + ": " + errnoText(err);
    }
    // The rename itself is durable only once the folder is synced.
    std::string dir = folder.empty() ? std::string(".") : folder.string();
    int dfd = ops_.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        // Some file systems cannot sync a folder (EINVAL); the file is in place all the same.
        if (ops_.fsync(dfd) != 0 && errno != EINVAL)
            Log::warning("Prefs: cannot sync folder " + dir + ": " + errnoText(errno));
        ops_.close(dfd);
    } else {
        Log::warning("Prefs: cannot open folder " + dir + " to sync it: " + errnoText(errno));
    }
    dirty_ = false;
    return "";
}

} // namespace tw
