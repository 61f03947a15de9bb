/*
 * Appends single cells to the caller's string; delimiters and line ends are left to the caller.
 * Text gets its guarding quote first and its CSV quoting second, so readSpreadsheetText must be
 * given a cell whose CSV quoting is already undone.
 */
#include "core/csv_writer.h"

#include <array>
#include <charconv>

namespace brisklane::server {

namespace {

bool startsGuarded(std::string_view text) {
    return !text.empty() && std::string_view("=+-@'").find(text.front()) != std::string_view::npos;
}

} // namespace

void appendCsvCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvText(std::string& out, std::string_view text) {
    if (!startsGuarded(text)) {
        appendCsvCell(out, text);
        return;
    }
    std::string guarded = "'";
    guarded += text;
    appendCsvCell(out, guarded);
}

// Dropping the quote only before a guarded character keeps texts whole: '=1 gives =1, while 'abc
// stays 'abc. A lone quote is kept too.
std::string_view readSpreadsheetText(std::string_view cell) {
    return cell.size() > 1 && cell.front() == '\'' && startsGuarded(cell.substr(1)) ? cell.substr(1)
                                                                                    : cell;
}

void appendCsvNumber(std::string& out, double value) {
    std::array<char, 400> buffer{}; // the longest fixed-point double, 1e308, fits
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    // Should the conversion fail, the range is empty and nothing is appended.
    out.append(buffer.data(), error == std::errc() ? end : buffer.data());
}

} // namespace brisklane::server
