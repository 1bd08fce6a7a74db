#pragma once
#include <functional>
#include <string_view>

namespace tw {

/// Our own bugs end here, never bad data. The handler aborts by default; tests replace it to fail instead.
using AssertHandler = std::function<void(std::string_view expr, std::string_view message, const char* file, int line)>;
void setAssertHandler(AssertHandler handler);
[[noreturn]] void assertFailed(std::string_view expr, std::string_view message, const char* file, int line);

} // namespace tw

#define TW_ASSERT(expr, message)                                                                            \
    do {                                                                                                    \
        if (!(expr))                                                                                        \
            ::tw::assertFailed(#expr, message, __FILE__, __LINE__);                                         \
    } while (false)
