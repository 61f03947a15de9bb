/*
 * Checks how a request head is written and gives a sentence for the first problem met, or nothing.
 * headProblem cuts the head at each CR LF, hands the first line to requestLineProblem and the
 * later ones to fieldProblem, and stops at the first that objects. The lines are views into the
 * caller's text, so nothing is copied.
 */
#include "transport/head_rules.h"

#include <algorithm>

namespace brisklane::server::transport {

namespace {

constexpr std::string_view kCrlf = "\r\n";

bool isTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9')
        return true;
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), so one range covers both cases; bytes
    // from 0x80 stay above 'z' and fail.
    if ((u | 0x20) >= 'a' && (u | 0x20) <= 'z')
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Visible characters, spaces and tabs, and any byte from 0x80 (texts in other encodings).
bool isFieldText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
}

std::optional<std::string> requestLineProblem(std::string_view line) {
    const auto firstSpace = line.find(' ');
    const auto lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return "The request line is malformed.";
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    // The first and last spaces bound the target, so an extra space lands inside it: "GET /a b
    // HTTP/1.1" gives the target "/a b" and is refused.
    if (!isToken(method) || target.empty() || target.find(' ') != std::string_view::npos ||
        !isFieldText(target) || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return "The request line is malformed.";
    return std::nullopt;
}

std::optional<std::string> fieldProblem(std::string_view line) {
    // front() needs a line that is not empty; headProblem turns empty ones away before it calls
    // this.
    if (line.front() == ' ' || line.front() == '\t')
        return "The request folds a header over two lines.";
    const auto colon = line.find(':');
    // A space is no token character, so "Host : x" fails here, as does a line that starts with its
    // colon.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon)))
        return "A request header has no name before its colon, or a space after the name.";
    if (!isFieldText(line.substr(colon + 1)))
        return "A request header holds a control character.";
    return std::nullopt;
}

} // namespace

std::optional<std::string> headProblem(std::string_view head) {
    if (!head.ends_with("\r\n\r\n"))
        return "The request's headers do not end.";
    // Only the blank line's CR LF goes. The last line keeps its own, so each search in the loop
    // below finds one and `end` is never npos.
    head.remove_suffix(kCrlf.size());
    // Blank lines before a request (left after the last one's body by some clients) are read
    // past, as HTTP asks.
    while (head.starts_with(kCrlf))
        head.remove_prefix(kCrlf.size());
    std::size_t fields = 0;
    for (bool first = true; !head.empty(); first = false) {
        const auto end = head.find(kCrlf);
        const std::string_view line = head.substr(0, end);
        head.remove_prefix(end + kCrlf.size());
        // The line was cut at the first CR LF, so a CR or LF still in it stands alone.
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return "The request has a line break that is not CR LF.";
        if (first) {
            if (auto problem = requestLineProblem(line))
                return problem;
            continue;
        }
        // The count rises only for lines that are not empty: the 100th field passes and the 101st
        // is refused.
        if (line.empty() || ++fields > kMaxHeaderFields)
            return line.empty() ? "The request's headers are malformed."
                                : "The request has more than 100 headers.";
        if (auto problem = fieldProblem(line))
            return problem;
    }
    return std::nullopt;
}

} // namespace brisklane::server::transport
