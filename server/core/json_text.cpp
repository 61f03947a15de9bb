#include "core/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace brisklane::server {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

void appendJsonStringOrNull(std::string& out, const std::optional<std::string>& text) {
    if (text)
        appendJsonString(out, *text);
    else
        out += "null";
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) { // JSON has no infinity or NaN; nlohmann writes null too
        out += "null";
        return;
    }
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), error == std::errc() ? end : buffer.data());
}

void appendJsonNumberOrNull(std::string& out, const std::optional<double>& value) {
    if (value)
        appendJsonNumber(out, *value);
    else
        out += "null";
}

void appendJsonBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

} // namespace brisklane::server
