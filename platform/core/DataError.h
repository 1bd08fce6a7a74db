#pragma once
#include <stdexcept>
#include <string>

namespace tw {

/// Bad content: a scene, prefab, recipe, settings file or script that says something we cannot use.
/// `where()` is "file:pointer" (a JSON pointer, or a line number for scripts); `what()` is the whole
/// message "file:pointer: expected ..., got ...".
class DataError : public std::runtime_error {
public:
    DataError(std::string where, const std::string& problem)
        : std::runtime_error(where.empty() ? problem : where + ": " + problem), where_(std::move(where)),
          problem_(problem) {}

    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    std::string where_;
    std::string problem_;
};

/// Thrown by value decoders that do not know where they are; the loader adds the file and pointer.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tw
