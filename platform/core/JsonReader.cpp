/*
 * Turns parsed JSON into checked C++ values; a check that fails ends in a DataError naming the
 * file and a JSON pointer. The caller passes the pointer of the value it hands over, and the
 * readers extend it with childPointer as they go down to a key or an index. requiredNumber, for
 * example, looks up the key and hands the value to number. expected() words the usual message and
 * goes through fail(), which throws. The file name is the only state used, so calls may come in
 * any order.
 */
#include "platform/core/JsonReader.h"

#include "platform/core/DataError.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {

using nlohmann::json;

namespace {

// JSON pointer escaping, so a '/' inside a key does not read as a new level: "a/b~c" becomes
// "a~1b~0c". Going character by character keeps the added '~' from being escaped again.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Keeps messages short when the value is a large array or object: over 40 bytes, the first 37 and
// "..." are shown.
std::string shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// std::to_string writes six decimals, so 0.95 comes as "0.950000" and is cut to "0.95". For 60 the
// zeros go as far as the point, then the point goes too; the zeros of 20000 before the point stay.
std::string numberText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

std::string childPointer(const std::string& pointer, std::string_view key) {
    return pointer + "/" + escapeKey(key);
}

std::string shownKey(std::string_view key) {
    return key.size() > 40 ? std::string(key.substr(0, 37)) + "..." : std::string(key);
}

std::string childPointer(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Throws on every call, so code after a failed check does not run. An empty pointer is the
// document's root and gives the file name alone.
void JsonReader::fail(const std::string& pointer, const std::string& problem) const {
    throw DataError(pointer.empty() ? file_ : file_ + ":" + pointer, problem);
}

void JsonReader::expected(const std::string& pointer, const std::string& what, const json& got) const {
    fail(pointer, "expected " + what + ", got " + shown(got));
}

void JsonReader::requireObject(const json& value, const std::string& pointer) const {
    if (!value.is_object())
        expected(pointer, "an object", value);
}

// Stops at the first unknown key and lists the known ones, so a misspelt optional field is
// reported instead of silently taking its default.
void JsonReader::allowOnly(const json& object, const std::string& pointer,
                           const std::vector<std::string_view>& keys) const {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            std::string list;
            for (std::string_view k : keys)
                list += (list.empty() ? "" : ", ") + std::string(k);
            const std::string key = shownKey(it.key());
            fail(childPointer(pointer, key), "unknown field \"" + key + "\" (known: " + list + ")");
        }
}

void JsonReader::object(const json& value, const std::string& pointer,
                        const std::vector<std::string_view>& keys) const {
    requireObject(value, pointer);
    allowOnly(value, pointer, keys);
}

// Returns a reference into the object, valid only as long as the document lives. A key whose value
// is null counts as present and is left to the next check.
const json& JsonReader::required(const json& object, const std::string& pointer, const char* key) const {
    auto it = object.find(key);
    if (it == object.end())
        fail(childPointer(pointer, key), std::string("missing required field \"") + key + "\"");
    return *it;
}

float JsonReader::number(const json& value, const std::string& pointer, float min, float max) const {
    if (!value.is_number())
        expected(pointer, "a number", value);
    const double v = value.get<double>();
    // Compared as a double, before narrowing, so a value too large for a float is refused rather
    // than converted. NaN would pass both comparisons, hence isfinite.
    if (!std::isfinite(v) || v < min || v > max)
        expected(pointer, "a number in " + numberText(min) + ".." + numberText(max), value);
    return float(v);
}

// The fallback is returned unchecked, so a caller may pass one outside min..max to tell a missing
// key from a written value.
float JsonReader::number(const json& object, const std::string& pointer, const char* key, float fallback, float min,
                         float max) const {
    auto it = object.find(key);
    return it == object.end() ? fallback : number(*it, childPointer(pointer, key), min, max);
}

float JsonReader::requiredNumber(const json& object, const std::string& pointer, const char* key, float min,
                                 float max) const {
    return number(required(object, pointer, key), childPointer(pointer, key), min, max);
}

int JsonReader::integer(const json& object, const std::string& pointer, const char* key, int fallback, int min,
                        int max) const {
    auto it = object.find(key);
    if (it == object.end())
        return fallback;
    // Goes by how the number is written: 2 is accepted, but 2.0 is stored as a floating-point
    // value and refused.
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max)
        expected(childPointer(pointer, key), "a whole number in " + std::to_string(min) + ".." + std::to_string(max),
                 *it);
    return int(it->get<long long>());
}

glm::vec2 JsonReader::vec2(const json& value, const std::string& pointer, float min, float max) const {
    if (!value.is_array() || value.size() != 2)
        expected(pointer, "[x, y]", value);
    return {number(value[0], childPointer(pointer, std::size_t(0)), min, max),
            number(value[1], childPointer(pointer, std::size_t(1)), min, max)};
}

glm::vec2 JsonReader::requiredVec2(const json& object, const std::string& pointer, const char* key, float min,
                                   float max) const {
    return vec2(required(object, pointer, key), childPointer(pointer, key), min, max);
}

// Takes hex text or an array of three or four channels. With three, the alpha keeps the 1 that the
// array starts with, so [1, 0, 0] is opaque red.
Color JsonReader::color(const json& value, const std::string& pointer) const {
    if (value.is_string()) {
        if (std::optional<Color> c = Color::fromHex(value.get_ref<const std::string&>()))
            return *c;
        expected(pointer, "a colour \"#rrggbb\" or \"#rrggbbaa\"", value);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        std::array<float, 4> c{1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i)
            c[i] = number(value[i], childPointer(pointer, i), 0.0f, 1.0f);
        return {c[0], c[1], c[2], c[3]};
    }
    expected(pointer, "a colour [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb(aa)\"", value);
}

std::string JsonReader::string(const json& value, const std::string& pointer) const {
    if (!value.is_string())
        expected(pointer, "a string", value);
    return value.get<std::string>();
}

// The limit counts bytes, so a letter outside ASCII uses more than one of them in UTF-8.
std::string JsonReader::string(const json& value, const std::string& pointer, std::size_t maxBytes) const {
    std::string s = string(value, pointer);
    if (s.size() > maxBytes)
        fail(pointer, "expected a text of at most " + std::to_string(maxBytes) + " characters, got " +
                          std::to_string(s.size()));
    return s;
}

// The caller must have checked that the value is an array: size() also counts an object's members,
// and gives 1 for a string.
void JsonReader::atMost(const json& array, const std::string& pointer, std::size_t most, const char* what) const {
    if (array.size() > most)
        fail(pointer, "expected at most " + std::to_string(most) + " " + what + ", got " + std::to_string(array.size()));
}

// Returns the position in names, which callers may cast to an enum, so the order of names matters:
// "pink" in white, pink, brown gives 1. The match is exact, including case. A value that is not a
// string gets the same message as an unknown name.
std::size_t JsonReader::choice(const json& value, const std::string& pointer,
                               const std::vector<std::string_view>& names) const {
    if (value.is_string()) {
        auto it = std::find(names.begin(), names.end(), value.get_ref<const std::string&>());
        if (it != names.end())
            return std::size_t(it - names.begin());
    }
    std::string list;
    for (std::string_view n : names)
        list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    expected(pointer, "one of " + list, value);
}

} // namespace tw
