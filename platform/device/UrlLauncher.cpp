/*
 * Starts xdg-open for an address, or records the address in a list guarded by a mutex. True from
 * the spawning launcher means only that the process started, as its exit status is not examined.
 */
#include "platform/device/UrlLauncher.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace tw {

bool SpawnUrlLauncher::launch(const std::string& url) {
    std::string program = "xdg-open";
    // The argument vector needs writable character pointers, hence the local copy.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so the log line uses rc.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::warning(std::string("could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // xdg-open returns once the browser or mail client has the address; reap it without blocking the frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingUrlLauncher::launch(const std::string& url) {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    return true;
}

std::vector<std::string> RecordingUrlLauncher::opened() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so callers can walk it during later launches.
    return opened_;
}

void RecordingUrlLauncher::clear() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

} // namespace tw
