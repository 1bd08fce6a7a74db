/*
 * Loads key, mouse and slide bindings from JSON and checks what comes out. The game's own file
 * must load with the entries the test expects, and a series of small faulty files must each raise
 * a DataError that points at the entry to blame. The faulty texts go through a real file, so
 * reading, JSON parsing and checking of the entries are all exercised.
 */
#include "platform/app/InputBindings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataError.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

class InputBindingsTest : public EngineFixture {
protected:
    // Puts the text in the fixture's temporary folder and returns the path for load. Each call
    // overwrites the previous file. The stream is a temporary, so the text is flushed and the file
    // closed before the path is returned.
    std::string write(const std::string& text) {
        const std::string path = tempDir() + "/bindings.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(InputBindingsTest, TheGamesBindingsLoad) {
    const InputBindingSet set = InputBindingSet::load(contentPath("config/bindings.json"));
    ASSERT_FALSE(set.taps.empty());
    EXPECT_EQ(set.taps.front().keys.front(), "escape");
    ASSERT_EQ(set.holds.size(), 1u);
    EXPECT_EQ(set.holds.front().target, "FireButton");
}

TEST_F(InputBindingsTest, ABadFileNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Where an entry can be singled out, the place is a JSON pointer after the file name; for text
    // that stops short, or the unknown key tapz, the row asks for the file name alone. 1e309 is
    // beyond the range of a double.
    for (const Case& c : {Case{"{\"taps\": [{\"keys\": [], \"targets\": [\"A\"]}]}", "bindings.json:/taps/0/keys"},
                          Case{"{\"holds\": [{\"keys\": [\"space\"]}]}", "bindings.json:/holds/0"},
                          Case{"{\"mouseTaps\": [{\"button\": 7, \"targets\": [\"A\"]}]}", "bindings.json:/mouseTaps/0/button"},
                          Case{"{\"taps\": 3}", "bindings.json:/taps"},
                          Case{"{\"fullscreen\": \"f11\"}", "bindings.json:/fullscreen"},
                          Case{"{\"tapz\": []}", "bindings.json"},
                          Case{"{\"taps\": [", "bindings.json"},
                          Case{"{\"taps\": [{\"keys\": [\"a\"], \"targets\": [1e309]}]}", "bindings.json:/taps/0/targets/0"},
                          Case{"{\"slides\": [{\"target\": \"T\"}]}", "bindings.json:/slides/0"},
                          Case{"{\"slides\": [{\"raise\": [\"w\"], \"target\": \"T\"}]}", "bindings.json:/slides/0"},
                          Case{"{\"slides\": [{\"axis\": \"Vertical\", \"lower\": [\"s\"], \"raise\": [\"w\"], \"target\": \"T\"}]}",
                               "bindings.json:/slides/0/axis"}}) {
        SCOPED_TRACE(c.text);
        try {
            InputBindingSet::load(write(c.text));
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            // A search rather than an equality, because the reported place begins with the
            // temporary folder's path.
            EXPECT_NE(e.where().find(c.where), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tw::test
