/*
 * Draws text as Code 128 by fixing the symbology, even for digits that would suit EAN.
 */
#include "pdf/code128.h"

#include "pdf/barcode_symbol.h"

namespace brisklane::server::pdf {

void drawCode128(cairo_t* cr, std::string_view text, double x, double y, double width,
                 double height) {
    drawBarcode(cr, Symbology::Code128, text, x, y, width, height);
}

} // namespace brisklane::server::pdf
