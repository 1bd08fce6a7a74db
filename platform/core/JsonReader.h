#pragma once
#include "platform/core/Color.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The JSON pointer of `key` (escaped: "~" as "~0", "/" as "~1") or of element `index` under `pointer`.
std::string childPointer(const std::string& pointer, std::string_view key);
std::string childPointer(const std::string& pointer, std::size_t index);
/// `key` as messages show it: whole up to 40 characters, else its start and "...", so a key of a megabyte
/// in a damaged file makes a readable line and not a megabyte of log.
std::string shownKey(std::string_view key);

/// Checked reading of one JSON data file (sound and sprite recipes). Every check throws DataError
/// "file:/json/pointer: problem" (just "file: problem" at the root), most of them "expected ..., got ..."
/// with the offending value shown in at most 40 characters. The caller passes each value's pointer along.
class JsonReader {
public:
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const;
    [[noreturn]] void expected(const std::string& pointer, const std::string& what, const nlohmann::json& got) const;

    /// `value` must be an object.
    void requireObject(const nlohmann::json& value, const std::string& pointer) const;
    /// Every key of `object` must be one of `keys`, so a typo does not pass unseen.
    void allowOnly(const nlohmann::json& object, const std::string& pointer,
                   const std::vector<std::string_view>& keys) const;
    /// Both of the above.
    void object(const nlohmann::json& value, const std::string& pointer,
                const std::vector<std::string_view>& keys) const;
    /// The value under `key`, which must be there.
    const nlohmann::json& required(const nlohmann::json& object, const std::string& pointer, const char* key) const;

    /// A finite number in min..max.
    float number(const nlohmann::json& value, const std::string& pointer, float min, float max) const;
    /// The number under `key`, or `fallback` when the key is absent.
    float number(const nlohmann::json& object, const std::string& pointer, const char* key, float fallback, float min,
                 float max) const;
    float requiredNumber(const nlohmann::json& object, const std::string& pointer, const char* key, float min,
                         float max) const;
    /// The whole number under `key` in min..max, or `fallback` when the key is absent.
    int integer(const nlohmann::json& object, const std::string& pointer, const char* key, int fallback, int min,
                int max) const;
    /// [x, y], each in min..max.
    glm::vec2 vec2(const nlohmann::json& value, const std::string& pointer, float min, float max) const;
    glm::vec2 requiredVec2(const nlohmann::json& object, const std::string& pointer, const char* key, float min,
                           float max) const;
    /// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with channels 0..1.
    Color color(const nlohmann::json& value, const std::string& pointer) const;
    std::string string(const nlohmann::json& value, const std::string& pointer) const;
    /// A string of at most `maxBytes` bytes (UTF-8), so a runaway text cannot stall what draws it.
    std::string string(const nlohmann::json& value, const std::string& pointer, std::size_t maxBytes) const;
    /// An array of at most `most` elements (`what` names them: "shapes", "points" ...); the caller has
    /// checked it is an array. Recipes are generated at start-up: their size is their cost.
    void atMost(const nlohmann::json& array, const std::string& pointer, std::size_t most, const char* what) const;
    /// One of `names`; answers its index.
    std::size_t choice(const nlohmann::json& value, const std::string& pointer,
                       const std::vector<std::string_view>& names) const;

private:
    std::string file_;
};

} // namespace tw
