#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace tw {

/// Hands an address that already passed isAllowedUrl() to the system. A new desktop or device backend
/// implements this one call.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    /// Starts opening `url`; false (and a log line) when the system could not be asked.
    virtual bool launch(const std::string& url) = 0;
};

/// The desktop backend: runs `xdg-open URL` with posix_spawnp and an argument vector (no shell, so
/// nothing in the address is ever interpreted), and reaps the child on a detached thread.
class SpawnUrlLauncher : public UrlLauncher {
public:
    bool launch(const std::string& url) override;
};

/// Opens nothing and remembers what it was asked to open: headless runs, tests and automation.
class RecordingUrlLauncher : public UrlLauncher {
public:
    bool launch(const std::string& url) override;
    std::vector<std::string> opened() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
};

} // namespace tw
