#include "platform/core/JsonParse.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/DataError.h"
#include "platform/core/JsonReader.h"

namespace tw {
namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events without recursion, counting the nesting and keeping
// enough of the path to name the place of a fault. The parser itself walks iteratively.
class DomBuilder {
public:
    explicit DomBuilder(Json& root) : root_(root) {}

    bool null() { return place(nullptr); }
    bool boolean(bool v) { return place(v); }
    bool number_integer(Json::number_integer_t v) { return place(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(v); }
    bool string(Json::string_t& v) { return place(std::move(v)); }
    bool binary(Json::binary_t& v) { return place(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(Json::string_t& k) {
        levels_.back().key = k;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t byte, const std::string&, const Json::exception& e) {
        errorByte = byte;
        errorId = e.id;
        errorText = e.what();
        errorPointer = pointer();
        return false;
    }

    /// The JSON pointer of the value being read: the next element of an open array, the last key of an
    /// open object.
    std::string pointer() const {
        std::string out;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.value->is_array()) {
                std::size_t n = l.value->size();
                out = childPointer(out, i + 1 == levels_.size() ? n : n - 1);
            } else {
                out = childPointer(out, l.key);
            }
        }
        return out;
    }

    bool tooDeep = false;
    std::size_t errorByte = 0;
    int errorId = 0;
    std::string errorText;
    std::string errorPointer;

private:
    struct Level {
        Json* value;
        std::string key; // the last key read, for objects
    };

    Json* insert(Json&& v) {
        if (levels_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        Json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }

    bool place(Json&& v) {
        insert(std::move(v));
        return true;
    }

    bool open(Json&& container) {
        if (levels_.size() >= std::size_t(kMaxJsonDepth)) {
            tooDeep = true;
            errorPointer = pointer();
            return false;
        }
        levels_.push_back({insert(std::move(container)), {}});
        return true;
    }

    bool close() {
        levels_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Level> levels_;
};

int lineOf(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(byte > 0 ? byte - 1 : 0), '\n'));
}

// "[json.exception.parse_error.101] parse error at ..." reads better without the bracketed id.
std::string withoutId(const std::string& what) {
    if (!what.empty() && what.front() == '[')
        if (std::size_t close = what.find("] "); close != std::string::npos)
            return what.substr(close + 2);
    return what;
}

std::string pointerOrRoot(const std::string& pointer) { return pointer.empty() ? "/" : pointer; }

} // namespace

Json parseJson(std::string_view text, const std::string& file) {
    Json doc;
    DomBuilder builder(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        // The text parser reports its faults through parse_error; anything else is still bad data.
        throw DataError(file, std::string("not valid JSON: ") + withoutId(e.what()));
    }
    if (ok)
        return doc;
    if (builder.tooDeep)
        throw DataError(file + ":" + pointerOrRoot(builder.errorPointer),
                        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
    const int line = lineOf(text, builder.errorByte);
    if (builder.errorId == 406) // a number beyond the range of a double
        throw DataError(file + ":" + pointerOrRoot(builder.errorPointer),
                        "number too large (line " + std::to_string(line) + "): " + withoutId(builder.errorText));
    throw DataError(file + ":" + std::to_string(line), "not valid JSON: " + withoutId(builder.errorText));
}

Json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError(path, "cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > std::streamoff(kMaxJsonFileBytes))
        throw DataError(path, "the file is larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MB");
    in.seekg(0, std::ios::beg);
    // Read in one piece where the size is known (a stream copy cost as much as a tenth of the parse);
    // anything past it, or a stream without a size, is copied after.
    std::string text;
    if (size > 0) {
        text.resize(std::size_t(size));
        in.read(text.data(), size);
        text.resize(std::size_t(in.gcount()));
    }
    in.clear();
    if (in.peek() != std::ifstream::traits_type::eof()) {
        std::stringstream rest;
        rest << in.rdbuf();
        text += rest.str();
    }
    return parseJson(text, path);
}

} // namespace tw
