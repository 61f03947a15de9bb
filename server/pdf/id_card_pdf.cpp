/*
 * Draws a staff card on a single small page and returns the PDF's bytes. A clip to the rounded
 * outline is set before anything else and holds for all later drawing. The name and role are then
 * placed downwards from the band, while the code and its bars are placed upwards from the bottom
 * edge, so the two groups don't adjust to each other.
 */
#include "pdf/id_card_pdf.h"

#include "pdf/code128.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_picture.h"
#include "pdf/pdf_shapes.h"
#include "pdf/text_block.h"

namespace brisklane::server::pdf {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so the card comes to about 242.6 by 153.1 points.
constexpr double kPointsPerMm = 72 / 25.4;
// ISO/IEC 7810 ID-1, the size of a bank card, so it fits a card holder and a badge printer.
constexpr PageSetup kCardPage{85.6 * kPointsPerMm, 54 * kPointsPerMm, 12, 0};

constexpr double kCornerRadius = 8;
constexpr double kBandHeight = 40;
constexpr double kCardLogoBox = 28;
constexpr int kCardLogoPixels = 240;
constexpr double kBarcodeWidth = 168;
constexpr double kBarcodeHeight = 36;

// The accent band with the logo on a white tile and the business name.
void drawBand(PdfDocument& document, const IdCard& card) {
    cairo_t* cr = document.cairo();
    setColour(cr, palette::kAccent);
    cairo_rectangle(cr, 0, 0, document.page().width, kBandHeight);
    cairo_fill(cr);

    double nameLeft = document.left();
    // Without a logo, or when the handle comes back empty, the tile is left out and the name
    // starts at the left margin.
    if (const SurfaceHandle logo =
            card.logo ? decodePicture(*card.logo, kCardLogoPixels) : SurfaceHandle()) {
        const double top = (kBandHeight - kCardLogoBox) / 2;
        setColour(cr, rgb(0xFFFFFF));
        roundedRectangle(cr, document.left(), top, kCardLogoBox, kCardLogoBox, 4);
        cairo_fill(cr);
        drawPictureFitted(cr, logo.get(), document.left() + 2, top + 2, kCardLogoBox - 4,
                          kCardLogoBox - 4);
        nameLeft += kCardLogoBox + 8;
    }
    const TextBlock name(document, card.businessName,
                         {.size = 10.5, .bold = true, .colour = rgb(0xFFFFFF), .maxLines = 2},
                         document.right() - nameLeft);
    name.draw(nameLeft, (kBandHeight - name.height()) / 2);
}

} // namespace

std::string renderIdCardPdf(const IdCard& card) {
    // The empty footer makes endPage() return at once, so finish() adds nothing to the card.
    PdfDocument document("Staff ID card", card.businessName, {}, kCardPage);
    cairo_t* cr = document.cairo();
    // Everything stays inside the card's rounded corners.
    roundedRectangle(cr, 0, 0, document.page().width, document.page().height, kCornerRadius);
    cairo_clip(cr);
    drawBand(document, card);

    const TextBlock name(document, card.memberName, {.size = 13, .bold = true}, document.width());
    const TextBlock role(document, card.roleLabel, {.size = 8.5, .colour = palette::kTextMuted},
                         document.width());
    name.draw(document.left(), kBandHeight + 7);
    role.draw(document.left(), kBandHeight + 7 + name.height());

    const TextBlock code(document, card.staffCode,
                         {.size = 9, .bold = true, .align = Align::Centre}, document.width());
    // The code's measured height sets its top, and the bars end 2 points above it.
    const double codeTop = document.page().height - 8 - code.height();
    const double barcodeTop = codeTop - 2 - kBarcodeHeight;
    // Centring 168 points on the 242.6 point card leaves about 37 points free on either side,
    // which serve as the quiet zones. A staff code that can't be encoded throws here, and no PDF
    // is returned.
    drawCode128(cr, card.staffCode, (document.page().width - kBarcodeWidth) / 2, barcodeTop,
                kBarcodeWidth, kBarcodeHeight);
    code.draw(document.left(), codeTop);

    // A hairline edge to cut along when the card is printed on a larger sheet.
    roundedRectangle(cr, 0.5, 0.5, document.page().width - 1, document.page().height - 1,
                     kCornerRadius);
    // The path is inset by 0.5 and the line is 0.5 wide, so the stroke covers 0.25 to 0.75 points
    // from the edge and the clip doesn't cut it.
    setColour(cr, palette::kBorderStrong);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    return document.finish();
}

} // namespace brisklane::server::pdf
