/*
 * Draws a table of one-line cells at the document's cursor and carries it over page breaks. The
 * column boxes are worked out once and serve the header and the rows on each page. Cells and rules
 * are placed at the cursor without moving it; the cursor moves only when a line is finished, so
 * the order of drawing and advancing decides where things land.
 */
#include "pdf/pdf_table.h"

#include "pdf/pdf_document.h"
#include "pdf/pdf_shapes.h"

#include <algorithm>
#include <numeric>

namespace brisklane::server::pdf {

namespace {

constexpr double kHeaderHeight = 20;
constexpr double kRowHeight = 18;
constexpr double kCellPadding = 6;
// Rows kept on the page of the header row at the least, so a header never stands alone.
constexpr std::size_t kRowsWithHeader = 3;

constexpr TextStyle kHeaderStyle{.size = 8, .bold = true};
constexpr TextStyle kCellStyle{.size = 9};

struct ColumnBox {
    double x = 0;
    double width = 0;
};

// Shares are relative: 2, 1 and 1 on a width of 400 give 200, 100 and 100. Their sum is the
// divisor, so it must not be 0.
std::vector<ColumnBox> columnBoxes(const PdfDocument& document,
                                   const std::vector<TableColumn>& columns) {
    const double shares = std::accumulate(columns.begin(), columns.end(), 0.0,
                                          [](double sum, const auto& c) { return sum + c.share; });
    std::vector<ColumnBox> boxes;
    double x = document.left();
    for (const auto& column : columns) {
        const double width = document.width() * column.share / shares;
        boxes.push_back({x, width});
        x += width;
    }
    return boxes;
}

void drawRule(PdfDocument& document, double lineWidth, Rgb colour) {
    drawLine(document.cairo(), document.left(), document.cursor(), document.right(),
             document.cursor(), lineWidth, colour);
}

// One line of cells, each centred on the line's height within its column's padding.
void drawCells(PdfDocument& document, const std::vector<ColumnBox>& boxes,
               const std::vector<TableColumn>& columns, const TableRow& cells, TextStyle style,
               double height) {
    // Stops at the shorter list: missing cells stay blank and surplus cells are not drawn.
    for (std::size_t i = 0; i < boxes.size() && i < cells.size(); ++i) {
        style.align = columns[i].align;
        style.colour = cells[i].colour;
        // At least 1, because TextBlock takes a width of 0 or less as no limit and the text would
        // run over the next columns.
        const TextBlock text(document, cells[i].text, style,
                             std::max(boxes[i].width - 2 * kCellPadding, 1.0));
        text.draw(boxes[i].x + kCellPadding, document.cursor() + (height - text.height()) / 2);
    }
}

void drawHeader(PdfDocument& document, const std::vector<ColumnBox>& boxes,
                const std::vector<TableColumn>& columns) {
    TableRow titles;
    for (const auto& column : columns)
        titles.push_back({column.title, palette::kTextMuted});
    drawCells(document, boxes, columns, titles, kHeaderStyle, kHeaderHeight);
    document.advance(kHeaderHeight);
    // Drawn after the advance, so it lies on the header's lower edge.
    drawRule(document, 0.8, palette::kBorderStrong);
}

} // namespace

// With no rows this is 20, with two rows 56, and from three rows on 74.
double tableStartHeight(std::size_t rowCount) {
    return kHeaderHeight + kRowHeight * static_cast<double>(std::min(rowCount, kRowsWithHeader));
}

// The first header is drawn without asking whether it fits, which is why the caller has to keep
// the room.
void drawTable(PdfDocument& document, const std::vector<TableColumn>& columns,
               const std::vector<TableRow>& rows, const std::function<void()>& continued) {
    const auto boxes = columnBoxes(document, columns);
    drawHeader(document, boxes, columns);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The test comes before the row is drawn, so a row is never split. After a break,
        // `continued` may move the cursor, and the header follows wherever it left it. `continued`
        // must hold a callable.
        if (!document.fits(kRowHeight)) {
            document.breakPage();
            continued();
            drawHeader(document, boxes, columns);
        } else if (i > 0) {
            // Divides two rows on the same page; the first row below a header already has the
            // header's own rule above it.
            drawRule(document, 0.5, palette::kBorder);
        }
        drawCells(document, boxes, columns, rows[i], kCellStyle, kRowHeight);
        document.advance(kRowHeight);
    }
}

} // namespace brisklane::server::pdf
