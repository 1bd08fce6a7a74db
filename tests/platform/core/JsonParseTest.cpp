#include <gtest/gtest.h>

#include <string>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"

namespace tw {
namespace {

std::string nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < levels; ++i)
        s += close;
    return s;
}

// Every kind of bad text is a DataError naming the file and the line or pointer; nothing else escapes.
TEST(JsonParseTest, EveryFaultIsADataErrorNamingThePlace) {
    struct Case {
        std::string text;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "f.json:2", "not valid JSON"},
        {"", "f.json:1", "not valid JSON"},
        {"{} {}", "f.json:1", "not valid JSON"},
        {"\"\xff\"", "f.json:1", "not valid JSON"},
        {"{\"a\": [1,\n 1e309]}", "f.json:/a/1", "number too large (line 2)"},
        {"{\"a/b\": {\"c\": -1e309}}", "f.json:/a~1b/c", "number too large"},
        {"1e400", "f.json:/", "number too large"},
        {nested(10000, "[", "", "]"), "f.json:/0/0/0", "nested deeper than 100 levels"},
        {nested(10000, "{\"k\": ", "1", "}"), "f.json:/k/k/k", "nested deeper than 100 levels"},
    };
    for (const Case& c : cases) {
        try {
            parseJson(c.text, "f.json");
            ADD_FAILURE() << "no error for " << c.text.substr(0, 40);
        } catch (const DataError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.where, 0), 0u) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

TEST(JsonParseTest, ReadsValuesUpToTheNestingLimit) {
    const nlohmann::json deep = parseJson(nested(kMaxJsonDepth, "[", "1.5e308", "]"), "f.json");
    const nlohmann::json* at = &deep;
    for (int i = 0; i < kMaxJsonDepth; ++i)
        at = &(*at)[0];
    EXPECT_EQ(at->get<double>(), 1.5e308);
    EXPECT_EQ(parseJson(R"({"a": [1, {"b": "c"}], "a": 2})", "f.json"), nlohmann::json({{"a", 2}}))
        << "the last of repeated keys wins, as the reader always did";
    EXPECT_EQ(parseJson(R"({"u": 18446744073709551615, "i": -3})", "f.json")["u"].get<std::uint64_t>(),
              18446744073709551615ull);
}

} // namespace
} // namespace tw
