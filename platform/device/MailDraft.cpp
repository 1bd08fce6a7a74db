/*
 * Builds a mailto address from a mail draft. The recipient is encoded one character at a time so
 * that its "@" survives, while subject and body are encoded whole, which keeps an "&" or "?" in
 * them from reading as a separator.
 */
#include "platform/device/MailDraft.h"

namespace tw {

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            // The high four bits come first, then the low four: a line feed, 0x0A, becomes %0A.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string mailtoAddress(const MailDraft& draft) {
    // The recipient keeps its "@"; everything else that could end the address part is encoded.
    std::string to;
    for (char c : draft.recipient) {
        if (c == '@')
            to += c;
        else
            to += percentEncode(std::string_view(&c, 1));
    }
    std::string body;
    for (size_t i = 0; i < draft.body.size(); ++i) {
        char c = draft.body[i];
        // Dropping CR here and writing CRLF for each LF gives "a\nb" and "a\r\nb" the same result.
        if (c == '\r')
            continue;
        if (c == '\n')
            body += "\r\n";
        else
            body += c;
    }
    std::string url = "mailto:" + to;
    // The first field present takes the "?", so a body without a subject still starts the query
    // correctly.
    char sep = '?';
    if (!draft.subject.empty()) {
        url += sep + std::string("subject=") + percentEncode(draft.subject);
        sep = '&';
    }
    if (!body.empty())
        url += sep + std::string("body=") + percentEncode(body);
    return url;
}

} // namespace tw
