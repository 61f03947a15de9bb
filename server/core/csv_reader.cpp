/*
 * Walks a CSV text once from front to back, handing out one record per next() call until the text
 * ends or a quote is left open. The constructor skips a byte-order mark and settles the delimiter;
 * from then on m_at marks the next unread byte and both next() and readQuoted() move it. The
 * reader keeps only a view, so the text must outlive it.
 */
#include "core/csv_reader.h"

#include <algorithm>

namespace brisklane::server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The delimiter the first record uses most, counted outside quotes.
char delimiterOf(std::string_view text) {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        // A doubled quote flips this twice, so the state is right again after it.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    // A tie, such as a header of one column, gives the comma.
    return semicolons > commas ? ';' : ',';
}

} // namespace

// The members are set in the order the class declares them: the delimiter needs m_text, and
// m_cellEnds needs the delimiter.
CsvReader::CsvReader(std::string_view text)
    : m_text(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text)
    , m_delimiter(delimiterOf(m_text))
    , m_cellEnds{m_delimiter, '\n', '\r', '"'} {}

void CsvReader::readQuoted(std::string& cell) {
    ++m_at; // the opening quote
    for (;;) {
        const std::size_t quote = m_text.find('"', m_at);
        if (quote == std::string_view::npos) {
            // Stays set, so later calls to next() answer UnclosedQuote again rather than End.
            m_unclosed = true;
            m_at = m_text.size();
            return;
        }
        cell.append(m_text.substr(m_at, quote - m_at));
        m_at = quote + 1;
        // A doubled quote stands for one: "a""b" is appended as a, then a quote, then b.
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            cell += '"';
            ++m_at;
            continue;
        }
        return;
    }
}

CsvReader::Read CsvReader::next(std::vector<std::string>& cells) {
    cells.clear();
    if (m_unclosed || m_at >= m_text.size())
        return m_unclosed ? Read::UnclosedQuote : Read::End;
    ++m_row;
    cells.emplace_back();
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '\n' || c == '\r') {
            m_at += c == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
            return Read::Record;
        }
        if (c == m_delimiter) {
            // The new cell starts before anything follows it, so "a," gives two cells, the second
            // empty.
            cells.emplace_back();
            ++m_at;
        } else if (c == '"' && cells.back().empty()) {
            readQuoted(cells.back());
            if (m_unclosed)
                return Read::UnclosedQuote;
        } else {
            // Up to the next delimiter, quote or line break; a quote inside an unquoted cell
            // (which RFC 4180 does not allow) is kept as it is.
            const std::size_t end =
                std::min(m_text.find_first_of(m_cellEnds, m_at + 1), m_text.size());
            // The search began one past m_at, so at least one byte is taken even when it is a
            // quote, and the loop moves on.
            cells.back().append(m_text.substr(m_at, end - m_at));
            m_at = end;
        }
    }
    // The last record needs no line break after it.
    return Read::Record;
}

} // namespace brisklane::server
