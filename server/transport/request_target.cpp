/*
 * Splits a request target at its first "?" and decodes each side. The query is cut at "&" and "="
 * before it is decoded, so an escaped "%26" or "%3D" becomes part of a name or value and does not
 * divide it.
 */
#include "transport/request_target.h"

#include <optional>

namespace brisklane::server::transport {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// An escape that is not two hex digits is kept as it came.
std::string decoded(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie within the text: "%4" has size 2, so its "%" is kept. "%41" gives 4
        // * 16 + 1 = 65, which is 'A', and the loop's own step then passes the second digit.
        if (c == '%' && i + 2 < text.size()) {
            const auto high = hexDigit(text[i + 1]);
            const auto low = hexDigit(text[i + 2]);
            if (high && low) {
                out.push_back(static_cast<char>(*high * 16 + *low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

} // namespace

std::string decodedPath(std::string_view target) {
    return decoded(target.substr(0, target.find('?')), false);
}

httplib::Params queryParams(std::string_view target) {
    httplib::Params params;
    const auto mark = target.find('?');
    if (mark == std::string_view::npos)
        return params;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // The last pair has no "&" after it; npos + 1 would wrap to 0, remove nothing and loop for
        // ever.
        query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
        if (pair.empty())
            continue;
        const auto equals = pair.find('=');
        // Only the first "=" divides, so "a=b=c" gives "a" the value "b=c"; "a" and "a=" both give
        // an empty value.
        params.emplace(decoded(pair.substr(0, equals), true),
                       equals == std::string_view::npos ? std::string()
                                                        : decoded(pair.substr(equals + 1), true));
    }
    return params;
}

} // namespace brisklane::server::transport
