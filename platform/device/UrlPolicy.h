#pragma once
#include <string>
#include <string_view>

namespace tw {

/// Which addresses the game may hand to the system: https, http and mailto only, nothing with spaces
/// or control characters in it, http(s) with a host. Every address from content or configuration
/// passes through here before it is opened, so a bad settings file cannot start a program or a file.
/// Returns true when allowed; otherwise false with the reason in `why` (when given).
bool isAllowedUrl(std::string_view url, std::string* why = nullptr);

/// The scheme of an address in lower case ("https"), empty when it has none.
std::string urlScheme(std::string_view url);

} // namespace tw
