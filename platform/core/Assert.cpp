/*
 * Passes a failed assertion to the installed handler, and prints it and aborts if there is none or
 * it returns.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tw {
namespace {
AssertHandler& handler() {
    // Built on first use, so a handler can be installed even during static initialisation.
    static AssertHandler h;
    return h;
}
} // namespace

void setAssertHandler(AssertHandler h) { handler() = std::move(h); }

void assertFailed(std::string_view expr, std::string_view message, const char* file, int line) {
    if (handler())
        handler()(expr, message, file, line);
    std::fprintf(stderr, "%s:%d: assertion failed: %.*s: %.*s\n", file, line, int(expr.size()), expr.data(),
                 int(message.size()), message.data());
    std::abort();
}

} // namespace tw
