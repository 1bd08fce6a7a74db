#pragma once
#include <string>
#include <string_view>

namespace tw {

/// A feedback mail for the device's mail app: who it goes to, its subject and the lines of its body.
struct MailDraft {
    std::string recipient;
    std::string subject;
    std::string body;
};

/// The mailto address that opens `draft` in a mail client (RFC 6068): the recipient, then subject and
/// body percent-encoded as UTF-8, line breaks as %0D%0A.
std::string mailtoAddress(const MailDraft& draft);

/// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986).
std::string percentEncode(std::string_view text);

} // namespace tw
