#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's debug log. Game diagnostics ("Inside level completion checker") go here; none of it is
/// shown to the player. Lines go to stderr (Debug only with --verbose), to an optional file, and to any
/// attached sinks, so tests can read what was written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view line) { write(LogLevel::Debug, line); }
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    /// Lowest level echoed to stderr; Debug lines are quiet unless asked for.
    static void setConsoleLevel(LogLevel level);
    /// Also append every line to this file; an empty path stops it. Returns false if it cannot be opened.
    static bool setFile(const std::string& path);

    /// Attaches a sink; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

/// Records every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
};

} // namespace tw
