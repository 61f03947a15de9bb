/*
 * Encodes text as a Code 128 barcode with zint and fills its bars, as vector rectangles, into a
 * given box on a cairo context.
 */
#include "pdf/code128.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <zint.h>

namespace brisklane::server::pdf {

namespace {

struct SymbolRelease {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

void drawCode128(cairo_t* cr, std::string_view text, double x, double y, double width,
                 double height) {
    const std::unique_ptr<zint_symbol, SymbolRelease> symbol(ZBarcode_Create());
    if (!symbol)
        throw std::runtime_error("The barcode could not be made.");
    symbol->symbology = BARCODE_CODE128;
    // Leaves out the readable text, so the box holds bars alone.
    symbol->show_hrt = 0;
    // Codes below ZINT_ERROR are warnings and do not stop the drawing. The size checks also keep
    // the divisions below from dividing by zero.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr ||
        symbol->vector->width <= 0 || symbol->vector->height <= 0)
        throw std::runtime_error(std::string("The barcode could not be made: ") + symbol->errtxt);

    // zint lays the bars out in its own units: stretched to the box, each module stays as wide
    // as every other.
    const double scaleX = width / symbol->vector->width;
    // The axes scale separately: a vector 100 units high in a box 50 high gives 0.5, whatever the
    // width does.
    const double scaleY = height / symbol->vector->height;
    // Keeps the black source colour from reaching what the caller draws next.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar != nullptr; bar = bar->next)
        cairo_rectangle(cr, x + bar->x * scaleX, y + bar->y * scaleY, bar->width * scaleX,
                        bar->height * scaleY);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace brisklane::server::pdf
