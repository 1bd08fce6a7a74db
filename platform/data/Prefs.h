#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/data/PrefsFileOps.h"

namespace tw {

/// The player's stored settings: whole numbers, floats and strings by key, kept in one JSON file.
/// Changes are written durably by flush(), which the engine calls at the end of any frame in which
/// something changed: a temporary file beside the real one, fsync, rename over it, fsync of the folder,
/// so a kill at any moment leaves either the old or the new file. A file that cannot be read is kept
/// aside as "<name>.damaged-<timestamp>" and play starts from defaults, with a log line saying so.
class Prefs {
public:
    using Stored = std::variant<int, float, std::string>;

    Prefs() = default;
    /// Uses this file; loads it now if it exists. An empty path keeps everything in memory.
    explicit Prefs(std::string path);

    /// The default file: $XDG_DATA_HOME/tidewatch/prefs.json (or ~/.local/share/tidewatch/prefs.json).
    static std::string defaultPath();

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int value);
    /// Adds `delta` to the whole number under `key` (`fallback` when missing or not a whole number) and
    /// stores the sum, held at the ends of the int range instead of wrapping; answers the stored value.
    int addInt(const std::string& key, int delta, int fallback = 0);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    /// The stored value, for tools that print it.
    std::optional<Stored> get(const std::string& key) const;

    bool dirty() const { return dirty_; }
    /// Writes the file if something changed since the last write. Returns false on failure; the values
    /// stay in memory. The first failure logs one error and the next flush tries again at once; while the
    /// writes keep failing (a read-only or full folder) flushes wait 1 s, 2 s, 4 s ... up to a minute
    /// between attempts and log nothing more, until a write succeeds (one line says so).
    bool flush();
    /// True from a failed write until the next one that succeeds: progress is not being saved.
    bool saveFailing() const { return failing_; }
    /// Replaces the file operations of the durable write (tests).
    void setFileOps(PrefsFileOps ops) { ops_ = std::move(ops); }
    const std::string& path() const { return path_; }
    /// Where a damaged file was moved on load, if it was.
    const std::string& damagedCopy() const { return damagedCopy_; }

private:
    void load();
    /// One durable write; "" on success, else what went wrong.
    std::string write();

    std::string path_;
    std::map<std::string, Stored> values_;
    bool dirty_ = false;
    std::string damagedCopy_;
    PrefsFileOps ops_ = PrefsFileOps::system();
    bool failing_ = false;
    int failures_ = 0;      // consecutive failed writes
    double nextTry_ = 0.0;  // ops_.now() before which a failing write is not tried again
};

} // namespace tw
