#pragma once
#include <functional>
#include <string>

#include <sys/types.h>

namespace tw {

/// The file operations a durable settings write makes, in the order it makes them: open the temporary
/// file, write, fsync, close, rename it over the real one, open the folder, fsync it, close it (unlink
/// cleans up after a failure). Each answers as the POSIX call does (-1 and errno on failure). Tests
/// replace them to see the order or to make one fail; `now` (seconds on a steady clock) paces retries.
struct PrefsFileOps {
    std::function<int(const std::string& path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const char* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const std::string& from, const std::string& to)> rename;
    std::function<int(const std::string& path)> unlink;
    std::function<double()> now;

    /// The real calls.
    static PrefsFileOps system();
};

} // namespace tw
