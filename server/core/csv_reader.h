#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisklane::server {

/// Reads a CSV text as RFC 4180 writes it: UTF-8 with or without a byte-order mark, records
/// ended by CRLF or LF, cells in double quotes (their quotes doubled) where they hold the
/// delimiter, a quote or a line break. The delimiter, a comma or a semicolon, is the one the
/// header row (the first record) uses most.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    enum class Read {
        Record,
        End,
        UnclosedQuote, // a quoted cell runs to the end of the text
    };

    /// The next record's cells, as many as it has; a blank line gives one empty cell.
    Read next(std::vector<std::string>& cells);
    /// The row of the record last read as a spreadsheet numbers it: the header is row 1, and a
    /// record whose cells hold line breaks is still one row.
    int row() const { return m_row; }
    char delimiter() const { return m_delimiter; }

private:
    void readQuoted(std::string& cell);

    std::string_view m_text;
    std::size_t m_at = 0;
    char m_delimiter = ',';
    std::string m_cellEnds; // what ends an unquoted cell
    int m_row = 0;
    bool m_unclosed = false;
};

} // namespace brisklane::server
