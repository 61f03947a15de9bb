#pragma once

#include "pdf/pdf_palette.h"
#include "pdf/text_block.h"

#include <functional>
#include <string>
#include <vector>

namespace brisklane::server::pdf {

class PdfDocument;

/// One column of a table.
struct TableColumn {
    std::string title;
    double share = 1; // of the table's width, relative to the other columns' shares
    Align align = Align::Left;
};

/// One cell's text; too long for its column, it ends with "…".
struct TableCell {
    std::string text;
    Rgb colour = palette::kText;
};

using TableRow = std::vector<TableCell>;

/// Draws a table across the page's width from the cursor: the header row, then one line per
/// row, divided by light rules. A row that would cross the bottom goes to the next page, where
/// `continued` runs first (to repeat the section's heading) and the header row is drawn again.
/// The caller keeps room for tableStartHeight below its heading.
void drawTable(PdfDocument& document, const std::vector<TableColumn>& columns,
               const std::vector<TableRow>& rows, const std::function<void()>& continued);

/// The height of the header row and the first rows, for keeping a heading with its table.
double tableStartHeight(std::size_t rowCount);

} // namespace brisklane::server::pdf
