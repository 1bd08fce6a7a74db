/*
 * Fills the PrefsFileOps table with thin lambdas over the POSIX calls, std::rename and the steady
 * clock, which pass results and errno through unchanged.
 */
#include "platform/data/PrefsFileOps.h"

#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tw {

PrefsFileOps PrefsFileOps::system() {
    PrefsFileOps ops;
    ops.open = [](const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); };
    ops.write = [](int fd, const char* data, std::size_t size) { return ::write(fd, data, size); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); };
    ops.unlink = [](const std::string& path) { return ::unlink(path.c_str()); };
    // Seconds from an unspecified start, so only differences mean anything; setting the wall clock
    // does not shift them.
    ops.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return ops;
}

} // namespace tw
