#include "core/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace brisklane::server {

namespace {

using namespace std::string_view_literals;

// Which bytes a JSON string must escape: the control characters, the quote and the backslash.
constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < 0x20; ++c)
        table[c] = true;
    table['"'] = table['\\'] = true;
    return table;
}();

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!kNeedsEscape[c])
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\""sv;
            break;
        case '\\':
            out += "\\\\"sv;
            break;
        case '\n':
            out += "\\n"sv;
            break;
        case '\r':
            out += "\\r"sv;
            break;
        case '\t':
            out += "\\t"sv;
            break;
        default:
            out += "\\u00"sv;
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void appendJsonStringOrNull(std::string& out, const std::optional<std::string>& text) {
    if (text)
        appendJsonString(out, *text);
    else
        out += "null"sv;
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) { // JSON has no infinity or NaN; nlohmann writes null too
        out += "null"sv;
        return;
    }
    std::array<char, 32> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // Whole numbers of up to five digits (most quantities, many prices) read the same written as
    // integers, which is quicker; from 100000 on the shortest form is 1e+05, and -0 keeps its sign
    // only as a double.
    const bool small = std::abs(value) < 1e5;
    const long whole = small ? static_cast<long>(value) : 0;
    const bool plainWhole = small && whole == value && !(whole == 0 && std::signbit(value));
    const auto [end, error] =
        plainWhole ? std::to_chars(first, last, whole) : std::to_chars(first, last, value);
    out.append(first, error == std::errc() ? end : first);
}

void appendJsonNumberOrNull(std::string& out, const std::optional<double>& value) {
    if (value)
        appendJsonNumber(out, *value);
    else
        out += "null"sv;
}

void appendJsonBool(std::string& out, bool value) {
    out += value ? "true"sv : "false"sv;
}

std::string answerText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace brisklane::server
