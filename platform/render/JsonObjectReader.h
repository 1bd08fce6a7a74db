#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Color.h"

namespace tw {

/// Reads the keys of one JSON object of a render data file (material, environment, GUI skin) with
/// defaults, throwing DataError "file:/pointer/key: expected ..., got ..." on a bad value. Unknown keys are
/// errors too (allowedKeys), so a typo does not pass unseen.
class JsonObjectReader {
public:
    /// Throws when `object` is not a JSON object.
    JsonObjectReader(const nlohmann::json& object, std::string file, std::string pointer);

    bool has(const char* key) const { return object_->contains(key); }
    float number(const char* key, float fallback) const;
    int integer(const char* key, int fallback) const;
    bool boolean(const char* key, bool fallback) const;
    std::string string(const char* key, const std::string& fallback) const;
    Color color(const char* key, Color fallback) const;
    glm::vec2 vec2(const char* key, glm::vec2 fallback) const;
    glm::vec3 vec3(const char* key, glm::vec3 fallback) const;
    glm::vec4 vec4(const char* key, glm::vec4 fallback) const;
    /// One of `names` (its index), or `fallback` when the key is absent.
    int choice(const char* key, std::initializer_list<const char*> names, int fallback) const;
    /// A nested object's reader; throws when it is not an object.
    JsonObjectReader child(const char* key) const;
    /// Throws for the first key not in `keys`.
    void allowKeys(std::initializer_list<const char*> keys) const;

    std::string where(const char* key) const;
    [[noreturn]] void fail(const char* key, const std::string& problem) const;

private:
    const nlohmann::json* object_;
    std::string file_;
    std::string pointer_;
};

} // namespace tw
