/*
 * Lays shelf labels out on a fixed grid and returns the finished PDF as a string. Each entry's
 * index gives its column, row and sheet, and the label is then drawn from that corner: name and
 * price downwards from the top, barcode and its text upwards from the bottom. All positions are in
 * points, converted once from the sheet's millimetres.
 */
#include "pdf/shelf_labels_pdf.h"

#include "pdf/barcode_symbol.h"
#include "pdf/pdf_document.h"
#include "pdf/text_block.h"

namespace brisklane::server::pdf {

namespace {

constexpr double kLabelPointsPerMm = 72 / 25.4;
constexpr PageSetup kLabelSheet{kA4Page.width, kA4Page.height, 0, 0};
// The sheet of 24 labels: 7.25 mm at the sides and 2.5 mm between columns, 12.9 mm at top and
// bottom, rows touching.
constexpr int kAcross = 3, kDown = 8;
constexpr double kLabelWidth = 63.5 * kLabelPointsPerMm, kLabelHeight = 33.9 * kLabelPointsPerMm;
constexpr double kSideMargin = 7.25 * kLabelPointsPerMm, kColumnGap = 2.5 * kLabelPointsPerMm;
constexpr double kTopMargin = 12.9 * kLabelPointsPerMm;
constexpr double kLabelPadding = 6;
// EAN bars at about their nominal size; Code 128, whose width grows with its code, across the
// label but for the quiet zones beside it.
constexpr double kEanWidth = 120, kLabelBarsHeight = 30, kQuietZone = 10;

void drawLabel(PdfDocument& document, const ShelfLabel& label, double left, double top) {
    const double width = kLabelWidth - 2 * kLabelPadding;
    const TextBlock name(document, label.name, {.size = 9, .bold = true}, width);
    const TextBlock price(document, label.price, {.size = 13, .bold = true}, width);
    name.draw(left + kLabelPadding, top + kLabelPadding - 1);
    price.draw(left + kLabelPadding, top + kLabelPadding - 1 + name.height());
    if (!label.barcode)
        return;
    const TextBlock code(document, *label.barcode, {.size = 6.5, .align = Align::Centre}, width);
    // Measured from the label's lower edge, so the bars sit directly on the code whatever height
    // its text has.
    const double codeTop = top + kLabelHeight - kLabelPadding + 2 - code.height();
    const double barsTop = codeTop - kLabelBarsHeight;
    const Symbology symbology = retailSymbologyOf(*label.barcode);
    // A label is 180 points wide, 168 inside the padding, which leaves Code 128 bars 148 and EAN
    // bars 120.
    const double barsWidth = symbology == Symbology::Code128 ? width - 2 * kQuietZone : kEanWidth;
    drawBarcode(document.cairo(), symbology, *label.barcode, left + (kLabelWidth - barsWidth) / 2,
                barsTop, barsWidth, kLabelBarsHeight);
    code.draw(left + kLabelPadding, codeTop);
}

} // namespace

std::string renderShelfLabelsPdf(const std::vector<ShelfLabel>& labels) {
    PdfDocument document("Shelf labels", "Brisklane", {}, kLabelSheet);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Entry 28 has place 4: second sheet, column 1, row 1, both counted from 0.
        const std::size_t place = i % (kAcross * kDown);
        // Breaking before a label rather than after one means exactly 24 labels leave no blank
        // second sheet.
        if (i > 0 && place == 0)
            document.breakPage();
        const double left =
            kSideMargin + static_cast<double>(place % kAcross) * (kLabelWidth + kColumnGap);
        const double top = kTopMargin + static_cast<double>(place / kAcross) * kLabelHeight;
        drawLabel(document, labels[i], left, top);
    }
    return document.finish();
}

} // namespace brisklane::server::pdf
