/*
 * Reads typed values out of one JSON object and ties each failure to its place in the file. The
 * typed getters share one path: an absent key gives the fallback, and a present one goes through
 * decodeAs, where a ValueError from the codec becomes a DataError by way of fail. child opens a
 * reader one level down with a longer pointer. Readers hold the address of the JSON and no copy,
 * so the document must outlive them.
 */
#include "platform/render/JsonObjectReader.h"

#include "platform/core/DataError.h"
#include "platform/scene/FieldCodec.h"

namespace tw {
namespace {

// The codec's decode takes a resolver, but the values read here are plain data, so an object
// reference is reported as an error.
struct NoRefs : RefResolver {
    GameObject* object(const Json&) override { throw ValueError("no references here"); }
    void asset(const char*, const std::string&) override {}
    Component* component(GameObject*, const std::string&) override { return nullptr; }
};

template <class T>
T decodeAs(const JsonObjectReader& r, const nlohmann::json& j, const char* key) {
    NoRefs refs;
    T v{};
    try {
        FieldCodec<T>::decode(j, v, refs);
    } catch (const ValueError& e) {
        // fail does not return, so the value below is handed back only after a successful decode.
        r.fail(key, e.what());
    }
    return v;
}

} // namespace

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, std::string file, std::string pointer)
    : object_(&object), file_(std::move(file)), pointer_(std::move(pointer)) {
    // Checked here so that the other methods can take an object for granted. The members are used
    // in the message because the parameters have been moved from.
    if (!object.is_object())
        throw DataError(file_ + ":" + (pointer_.empty() ? "/" : pointer_), "expected an object, got " + describeJson(object));
}

// With file "a.json", pointer "/button/normal" and key "background" this gives
// "a.json:/button/normal/background".
std::string JsonObjectReader::where(const char* key) const { return file_ + ":" + pointer_ + "/" + key; }

void JsonObjectReader::fail(const char* key, const std::string& problem) const { throw DataError(where(key), problem); }

float JsonObjectReader::number(const char* key, float fallback) const {
    // The has test must come first, since operator[] on const JSON needs an existing key. A key
    // whose value is null counts as present, so it is decoded and does not give the fallback.
    return has(key) ? decodeAs<float>(*this, (*object_)[key], key) : fallback;
}

int JsonObjectReader::integer(const char* key, int fallback) const {
    return has(key) ? decodeAs<int>(*this, (*object_)[key], key) : fallback;
}

bool JsonObjectReader::boolean(const char* key, bool fallback) const {
    return has(key) ? decodeAs<bool>(*this, (*object_)[key], key) : fallback;
}

std::string JsonObjectReader::string(const char* key, const std::string& fallback) const {
    return has(key) ? decodeAs<std::string>(*this, (*object_)[key], key) : fallback;
}

Color JsonObjectReader::color(const char* key, Color fallback) const {
    return has(key) ? decodeAs<Color>(*this, (*object_)[key], key) : fallback;
}

glm::vec2 JsonObjectReader::vec2(const char* key, glm::vec2 fallback) const {
    return has(key) ? decodeAs<glm::vec2>(*this, (*object_)[key], key) : fallback;
}

glm::vec3 JsonObjectReader::vec3(const char* key, glm::vec3 fallback) const {
    return has(key) ? decodeAs<glm::vec3>(*this, (*object_)[key], key) : fallback;
}

glm::vec4 JsonObjectReader::vec4(const char* key, glm::vec4 fallback) const {
    return has(key) ? decodeAs<glm::vec4>(*this, (*object_)[key], key) : fallback;
}

// Matches the exact spelling and returns the position in the list: "unlit" among "lit", "unlit",
// "water" gives 1. A value that is not a string fails like an unknown name.
int JsonObjectReader::choice(const char* key, std::initializer_list<const char*> names, int fallback) const {
    if (!has(key))
        return fallback;
    const auto& j = (*object_)[key];
    if (j.is_string()) {
        int i = 0;
        for (const char* n : names) {
            if (j.get<std::string>() == n)
                return i;
            ++i;
        }
    }
    std::string expected = "one of";
    for (const char* n : names)
        expected += std::string(" \"") + n + "\"";
    fail(key, "expected " + expected + ", got " + describeJson(j));
}

JsonObjectReader JsonObjectReader::child(const char* key) const {
    // A missing key is an error here, unlike in the getters, so callers ask has first for an
    // optional section.
    if (!has(key))
        fail(key, "missing");
    return JsonObjectReader(object_->at(key), file_, pointer_ + "/" + key);
}

// Covers this level only; each nested reader needs its own call.
void JsonObjectReader::allowKeys(std::initializer_list<const char*> keys) const {
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known)
            throw DataError(file_ + ":" + pointer_ + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
}

} // namespace tw
