/*
 * Checks the form of an address: length, characters, scheme and, for http and https, the host. The
 * first check that fails supplies the reason. Nothing is decoded, resolved or changed on the way.
 */
#include "platform/device/UrlPolicy.h"

#include <cctype>

namespace tw {

std::string urlScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // The first character must be a letter, so "h2:" has the scheme "h2" while "2h:" has none.
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return {};
        scheme += char(std::tolower(c));
    }
    return scheme;
}

bool isAllowedUrl(std::string_view url, std::string* why) {
    // `why` is written only on refusal; an allowed address leaves its old text in place.
    auto refuse = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (url.empty())
        return refuse("empty address");
    if (url.size() > 8192)
        return refuse("address longer than 8192 characters");
    for (char ch : url) {
        // Without the unsigned conversion, UTF-8 bytes could compare as negative where char is
        // signed, and be refused as control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f)
            return refuse("spaces or control characters in the address");
    }
    std::string scheme = urlScheme(url);
    if (scheme == "mailto") {
        // "mailto:" alone is seven characters, so at least one more must follow.
        if (url.size() <= 7)
            return refuse("mailto without an address");
        return true;
    }
    if (scheme != "https" && scheme != "http")
        return refuse("scheme not allowed (only https, http and mailto)");
    // Lowering the case keeps the scheme's length, so its size plus one also skips the colon in
    // the original text.
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//")
        return refuse("http(s) address without \"//\"");
    rest.remove_prefix(2);
    size_t end = rest.find_first_of("/?#");
    // With no "/", "?" or "#", end is npos and the host is all that remains.
    std::string_view host = rest.substr(0, end);
    if (host.empty() || host.front() == '@' || host.front() == ':')
        return refuse("http(s) address without a host");
    return true;
}

} // namespace tw
