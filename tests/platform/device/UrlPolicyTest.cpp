/*
 * Runs isAllowedUrl over a table of accepted and refused addresses, and requires a reason for each
 * refusal.
 */
#include <gtest/gtest.h>

#include "platform/device/UrlPolicy.h"

namespace tw::test {
namespace {

TEST(UrlPolicyTest, OnlyHttpsHttpAndMailtoWithoutSpacesPass) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme may be in either case but must start the text, so a leading dash fails. Web
    // addresses need "//" and a host, mailto needs something after the colon, and a space or line
    // break anywhere refuses the address.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.x&hl=en", true},
        {"HTTPS://example.com", true},
        {"http://example.com/a#b", true},
        {"mailto:someone@example.com?subject=Hi%20there", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.x", false},
        {"-https://example.com", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https:example.com", false},
        {"https:///path", false},
        {"https://@evil", false},
        {"mailto:", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(isAllowedUrl(c.url, &why), c.allowed) << c.url << " (" << why << ")";
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

} // namespace
} // namespace tw::test
