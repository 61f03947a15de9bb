/*
 * Turns the text of a CSV file into an ImportSheet of columns, checked product rows and errors
 * placed by line and column. The header is settled first, and a fault in it ends the reading. Each
 * later row goes through rowBody(), which turns cells into a JSON body, and then through
 * checkedProductFields(), which applies the product rules. Errors from all rows gather in one
 * list, and a row is kept only if it added none. Good rows stay beside the errors of others, so a
 * caller has to look at both.
 */
#include "catalogue/import_sheet.h"

#include "core/csv_reader.h"
#include "core/csv_writer.h"
#include "core/refusal.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

namespace brisklane::server::catalogue {

namespace {

// Other columns may be left out of the file; ImportSheet::has() tells whether one was there.
constexpr std::array kRequiredColumns{ProductColumn::Name, ProductColumn::SellingPrice};

// A decimal as spreadsheets write one: "1500", "12.50", "-3", "1,500.00"; in a file of
// semicolons the comma is the decimal mark ("12,50", "1.500,00").
std::optional<double> cellNumber(std::string text, char delimiter) {
    // Grouping commas must stand before exactly three digits, so "1,500" is read as 1500 but
    // "1,50" is refused rather than taken for 150.
    static const std::regex pointGrouped(R"([+-]?\d{1,3}(,\d{3})+(\.\d+)?)");
    static const std::regex commaGrouped(R"([+-]?\d{1,3}(\.\d{3})+(,\d+)?)");
    // The comma is the decimal mark only if the cell has one. In a file of semicolons "12.50" has
    // none and is still read as 12.5.
    const bool commaDecimal = delimiter == ';' && text.find(',') != std::string::npos;
    if (commaDecimal) {
        if (text.find('.') != std::string::npos && !std::regex_match(text, commaGrouped))
            return std::nullopt;
        // "1.500,00" becomes "1500,00" here and "1500.00" on the next line. A second comma, as in
        // "1,2,3", turns into a second point, which the end check below refuses.
        std::erase(text, '.');
        std::ranges::replace(text, ',', '.');
    } else if (text.find(',') != std::string::npos) {
        if (!std::regex_match(text, pointGrouped))
            return std::nullopt;
        std::erase(text, ',');
    }
    std::string_view digits = text;
    // std::from_chars accepts a leading minus but not a plus.
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text such as "12abc", which from_chars would read as 12;
    // isfinite() refuses "inf" and "nan", which it accepts as numbers.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Letter case does not matter, so a spreadsheet's "TRUE" passes. Any other word gives nothing, and
// the cell is reported instead of being taken as false.
std::optional<bool> cellBoolean(std::string_view text) {
    const std::string word = asciiLower(text);
    if (word == "true" || word == "yes" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

std::string numberExpected(ProductColumn column) {
    return "Write a number here, such as 1500 or 12.50 (\"" + std::string(nameOf(column)) + "\").";
}

// The header's columns; what is wrong with it goes to the errors.
std::vector<ProductColumn> headerColumns(const std::vector<std::string>& cells,
                                         std::vector<ImportError>& errors) {
    std::vector<ProductColumn> columns;
    for (const auto& cell : cells) {
        const std::string name = trimmed(cell);
        const auto column = productColumnNamed(name);
        if (!column) {
            errors.push_back({1, name,
                              name.empty() ? "A column has no name in the header row."
                                           : "There is no column \"" + name +
                                                 "\": use the names of an exported file."});
        } else if (std::ranges::find(columns, *column) != columns.end()) {
            errors.push_back({1, name, "The column \"" + name + "\" is there twice."});
        }
        // A column with an unknown name still takes a slot, so that columns[i] stays in step with
        // the i-th cell. The Name put there is only filler: the error makes readImportSheet() stop
        // before any row is read.
        columns.push_back(column.value_or(ProductColumn::Name));
    }
    for (const auto required : kRequiredColumns)
        if (std::ranges::find(columns, required) == columns.end())
            errors.push_back(
                {1, std::string(nameOf(required)),
                 "The file needs a \"" + std::string(nameOf(required)) + "\" column."});
    return columns;
}

// A row's cells as the products form body they stand for (category and vendor aside), with
// what cannot even be read as its column's kind in the errors.
struct RowBody {
    Json body = Json::object();
    // Nothing here means an empty cell or no such column; ImportSheet::has() tells the two apart.
    std::optional<std::string> category, vendor;
};

RowBody rowBody(const std::vector<ProductColumn>& columns, const std::vector<std::string>& cells,
                char delimiter, int line, std::vector<ImportError>& errors) {
    RowBody row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ProductColumn column = columns[i];
        const std::string key(nameOf(column));
        // A row may be shorter than the header: its missing last cells count as empty.
        const std::string_view cell = i < cells.size() ? std::string_view(cells[i]) : "";
        // Stops bad bytes before they reach the JSON body or the text of an error.
        if (!isValidUtf8(cell)) {
            errors.push_back(
                {line, key, "This cell is not UTF-8 text: save the file as CSV UTF-8."});
            continue;
        }
        const std::string text =
            trimmed(cellKindOf(column) == CellKind::Text ? readSpreadsheetText(cell) : cell);
        if (column == ProductColumn::Category || column == ProductColumn::Vendor) {
            (column == ProductColumn::Category ? row.category : row.vendor) =
                text.empty() ? std::nullopt : std::optional<std::string>(text);
            continue;
        }
        // An empty cell is left out of the body, and explainRefusal() can only name members that
        // are present. An empty price is therefore reported here, while an empty name goes in as
        // "" for the product rules to judge.
        if (text.empty()) {
            if (column == ProductColumn::SellingPrice)
                errors.push_back({line, key, "Enter the selling price (\"sellingPrice\")."});
            else if (column == ProductColumn::Name)
                row.body[key] = "";
            continue;
        }
        // A cell that cannot be converted leaves its member out and adds an error, which is enough
        // to keep the row out of the sheet.
        switch (cellKindOf(column)) {
        case CellKind::Text:
            row.body[key] = text;
            break;
        case CellKind::Number:
            if (const auto number = cellNumber(text, delimiter))
                row.body[key] = *number;
            else
                errors.push_back({line, key, numberExpected(column)});
            break;
        case CellKind::Boolean:
            if (const auto flag = cellBoolean(text))
                row.body[key] = *flag;
            else
                errors.push_back({line, key, "Write true or false here (\"" + key + "\")."});
            break;
        }
    }
    return row;
}

// Which members of a body the product rules refuse: each is checked beside a name that passes,
// so that every wrong cell of the row is named.
void explainRefusal(const Json& body, const Refusal& refusal, int line,
                    std::vector<ImportError>& errors) {
    const std::size_t before = errors.size();
    for (const auto& [key, value] : body.items()) {
        // For {"name": "Tea", "sellingPrice": -3} the two checks are of {"name": "Tea"} and of
        // {"name": "x", "sellingPrice": -3}; a refusal is filed under the member being tried.
        Json alone{{"name", key == "name" ? value : Json("x")}};
        alone[key] = value;
        try {
            checkedProductFields(alone);
        } catch (const Refusal& own) {
            errors.push_back({line, key, own.what()});
        }
    }
    // Every member passed by itself, so the refusal concerns the row as a whole and is reported
    // without a column.
    if (errors.size() == before)
        errors.push_back({line, std::nullopt, refusal.what()});
}

} // namespace

bool ImportSheet::has(ProductColumn column) const {
    return std::ranges::find(columns, column) != columns.end();
}

ImportSheet readImportSheet(std::string_view csv) {
    ImportSheet sheet;
    CsvReader reader(csv);
    std::vector<std::string> cells;
    auto read = reader.next(cells);
    if (read != CsvReader::Read::Record) {
        sheet.errors.push_back({1, std::nullopt,
                                read == CsvReader::Read::End
                                    ? "The file is empty: it needs a header row of column names."
                                    : "A quoted cell that starts in this row never ends."});
        return sheet;
    }
    sheet.columns = headerColumns(cells, sheet.errors);
    // Without sound columns the cells cannot be matched to fields, so no row is tried.
    if (!sheet.errors.empty())
        return sheet;
    // The loop leaves the reason it stopped in read, which is tested after it.
    while ((read = reader.next(cells)) == CsvReader::Read::Record) {
        if (std::ranges::all_of(cells,
                                [](const std::string& cell) { return trimmed(cell).empty(); }))
            continue;
        ++sheet.rowCount;
        // Taken from the reader, not from rowCount, because skipped blank rows are not counted but
        // still shift the place in the file.
        const int line = reader.row();
        if (cells.size() > sheet.columns.size()) {
            sheet.errors.push_back(
                {line, std::nullopt, "This row has more cells than the header has columns."});
            continue;
        }
        const std::size_t before = sheet.errors.size();
        RowBody row = rowBody(sheet.columns, cells, reader.delimiter(), line, sheet.errors);
        try {
            ProductFields fields = checkedProductFields(row.body);
            // The product rules run even when rowBody() has found errors, so one pass reports both
            // kinds; comparing the counts then keeps such a row out.
            if (sheet.errors.size() == before)
                sheet.rows.push_back({line, std::move(fields), row.category, row.vendor});
        } catch (const Refusal& refusal) {
            explainRefusal(row.body, refusal, line, sheet.errors);
        }
    }
    // The rows read before the open quote stay in the sheet, with this error added after theirs.
    if (read == CsvReader::Read::UnclosedQuote)
        sheet.errors.push_back(
            {reader.row(), std::nullopt, "A quoted cell that starts in this row never ends."});
    return sheet;
}

} // namespace brisklane::server::catalogue
