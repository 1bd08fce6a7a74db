/*
 * Checks which content names count as staying inside their folder.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/ContentName.h"

namespace tw {
namespace {

TEST(ContentNameTest, OnlyNamesThatStayInsideTheFolderPass) {
    struct Case {
        std::string_view name;
        bool confined;
    };
    // Dots matter as a whole path part, so "a..b" passes and "a/../../x" does not. The explicit
    // length 3 keeps the NUL in the last name; without it the view would end at "a".
    const Case cases[] = {
        {"crate", true},         {"rig/walk", true},    {"MainMenu.json", true}, {"a..b", true},
        {"", false},             {"..", false},         {"../x", false},         {"a/../../x", false},
        {"/etc/passwd", false},  {"a//b", false},       {"a/", false},           {"./a", false},
        {"..\\x", false},        {std::string_view("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isConfinedName(c.name), c.confined) << c.name;
}

} // namespace
} // namespace tw
