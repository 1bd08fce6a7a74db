/*
 * Checks that JSON text and JSON files either give the whole document or fail with a DataError
 * that begins with the place of the fault. Text cases go straight to the parser; file cases write
 * to a temporary folder and read back through the file reader.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"

namespace tw {
namespace {

// Wraps `inner` in `levels` pairs of `open` and `close`: two levels of "[" and "]" around "1" give
// "[[1]]".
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
    // 1e309 is beyond the largest double, about 1.8e308. In a JSON Pointer a "/" inside a key is
    // written "~1", so the key "a/b" appears as "a~1b".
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
            // rfind with position 0 tests whether the text starts with `where`, so the deeply
            // nested rows need give just the beginning of their long pointer.
            EXPECT_EQ(what.rfind(c.where, 0), 0u) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

TEST(JsonParseTest, ReadsValuesUpToTheNestingLimit) {
    // Nested exactly as deep as allowed, around a number just inside the range of a double.
    const nlohmann::json deep = parseJson(nested(kMaxJsonDepth, "[", "1.5e308", "]"), "f.json");
    const nlohmann::json* at = &deep;
    for (int i = 0; i < kMaxJsonDepth; ++i)
        at = &(*at)[0];
    EXPECT_EQ(at->get<double>(), 1.5e308);
    EXPECT_EQ(parseJson(R"({"a": [1, {"b": "c"}], "a": 2})", "f.json"), nlohmann::json({{"a", 2}}))
        << "the last of repeated keys wins, as the reader always did";
    // The largest 64-bit unsigned value; going through a double would round it.
    EXPECT_EQ(parseJson(R"({"u": 18446744073709551615, "i": -3})", "f.json")["u"].get<std::uint64_t>(),
              18446744073709551615ull);
}

// A file is read whole, whether its size is known (a plain file, read in one piece) or not (a pipe).
TEST(JsonParseTest, ReadsAFileWhole) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tw-json-read-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 20000 quoted numbers, so a read that stops early leaves broken JSON or too few entries.
    std::string big = "[";
    for (int i = 0; i < 20000; ++i)
        big += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    big += "]";
    const std::string plain = (dir / "plain.json").string();
    std::ofstream(plain, std::ios::binary) << big;
    const nlohmann::json doc = readJsonFile(plain);
    ASSERT_EQ(doc.size(), 20000u);
    EXPECT_EQ(doc.back(), "19999");

    const std::string pipe = (dir / "pipe.json").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << big; });
    nlohmann::json piped;
    // An exception escaping here would destroy the thread before its join, which ends the program.
    EXPECT_NO_THROW(piped = readJsonFile(pipe));
    writer.join();
    EXPECT_EQ(piped, doc);

    const std::string empty = (dir / "empty.json").string();
    std::ofstream(empty).close();
    // An empty file and a missing one must both be reported with their path first.
    for (const std::string& path : {empty, (dir / "missing.json").string()}) {
        try {
            readJsonFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u) << e.what();
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tw
