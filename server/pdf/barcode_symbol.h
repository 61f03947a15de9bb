#pragma once

#include <cairo.h>
#include <string_view>

namespace brisklane::server::pdf {

/// How a code is drawn as bars.
enum class Symbology {
    Ean13,   // 13 digits whose last is their check digit
    Ean8,    // 8 digits likewise
    Code128, // anything else
};

/// EAN-13 or EAN-8 for a code of 13 or 8 digits whose check digit is right, Code 128 otherwise.
Symbology retailSymbologyOf(std::string_view code);

/// Draws the code as a barcode of the symbology stretched over the box, bars only, in black; the
/// quiet zones are the caller's to leave free. Throws std::runtime_error when the code can't be
/// encoded so.
void drawBarcode(cairo_t* cr, Symbology symbology, std::string_view code, double x, double y,
                 double width, double height);

} // namespace brisklane::server::pdf
