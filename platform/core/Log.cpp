/*
 * Sends a log line to stderr, to an optional file and to attached sinks, all working on one
 * process-wide state behind a mutex. Sinks run from a copy after the lock is released. LogCapture
 * is one such sink, attached for as long as the object lives.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace tw {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    // The mutex is not recursive: a sink called under it would deadlock as soon as it logged or
    // removed itself.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The level filters stderr only; the file and the sinks get Debug lines too.
        if (level >= s.consoleLevel)
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Log::setConsoleLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = level;
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    // A failed open leaves null, so file output is then off; the previous file is already closed.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, and the map's key order calls sinks in the order they were attached.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos)
            ++n;
    return n;
}

} // namespace tw
