#pragma once

#include "catalogue/product_columns.h"
#include "catalogue/product_form.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisklane::server::catalogue {

/// One thing wrong with a catalogue file: its row as a spreadsheet numbers it, the column it is
/// in (none when it is the row's or the file's), and a sentence a cashier can read.
struct ImportError {
    int line = 0;
    std::optional<std::string> column;
    std::string error;
};

/// A row of the file that passed the product body's checks.
struct SheetRow {
    int line = 0;
    ProductFields fields;
    std::optional<std::string> category; // names, trimmed; none when blank
    std::optional<std::string> vendor;
};

/// A catalogue file read and checked, before the database is asked anything.
struct ImportSheet {
    std::vector<ProductColumn> columns; // those the header names
    int rowCount = 0;                   // rows that are not blank, the header aside
    std::vector<SheetRow> rows;         // those without errors
    std::vector<ImportError> errors;

    bool has(ProductColumn column) const;
};

/// Reads the CSV text (see CsvReader) with its header of column names (productColumnNamed),
/// "name" and "sellingPrice" among them, and checks each row by the products form body's rules;
/// every error found is listed. A text cell reads as readSpreadsheetText gives it, a number as
/// a decimal (with a decimal comma in a file of semicolons), a yes/no cell as true, false, yes,
/// no, 1 or 0. Blank rows are passed over.
ImportSheet readImportSheet(std::string_view csv);

} // namespace brisklane::server::catalogue
