#pragma once

#include <string>
#include <string_view>

namespace brisklane::server {

/// Appends a cell as RFC 4180 writes it: in double quotes, its quotes doubled, when it holds a
/// comma, a quote or a line break.
void appendCsvCell(std::string& out, std::string_view text);

/// Appends a text cell so that a spreadsheet shows it as text: one that it would run as a
/// formula (starting with =, +, - or @), or that starts with a single quote, is written after a
/// single quote. readSpreadsheetText gives the text back.
void appendCsvText(std::string& out, std::string_view text);
/// A text cell as appendCsvText wrote it, back to the text: a single quote before one of
/// = + - @ ' is dropped. Anything else is the text as it is.
std::string_view readSpreadsheetText(std::string_view cell);

/// Appends a number as the shortest decimal that reads back as the same number, without an
/// exponent ("1500", "12.5", "-3").
void appendCsvNumber(std::string& out, double value);

/// The line ending RFC 4180 gives records.
inline constexpr std::string_view kCsvLineEnd = "\r\n";
/// Written first, so that spreadsheets read the file as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace brisklane::server
