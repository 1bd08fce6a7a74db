/*
 * Splits a name at each '/' and tests every part, so one bad part anywhere refuses the whole name.
 */
#include "platform/core/ContentName.h"

namespace tw {

bool isConfinedName(std::string_view name) {
    if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = name.find('/', begin);
        const std::string_view part = name.substr(begin, end == std::string_view::npos ? end : end - begin);
        if (part.empty() || part == "." || part == "..")
            return false; // also refuses a leading '/' (absolute) and "a//b"
        if (end == std::string_view::npos)
            return true;
        // For "rig/" begin now equals size(), so the next part is empty and the name is refused.
        begin = end + 1;
    }
}

} // namespace tw
