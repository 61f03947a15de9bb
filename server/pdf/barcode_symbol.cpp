#include "pdf/barcode_symbol.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <zint.h>

namespace brisklane::server::pdf {

namespace {

struct SymbolRelease {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The GS1 check digit: digits weighted 3 and 1 alternately from the right of the payload.
bool checkDigitRight(std::string_view digits) {
    int sum = 0;
    const std::size_t payload = digits.size() - 1;
    for (std::size_t i = 0; i < payload; ++i)
        sum += (digits[payload - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10 == digits.back() - '0';
}

} // namespace

Symbology retailSymbologyOf(std::string_view code) {
    const bool digits =
        !code.empty() && std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
    if (digits && code.size() == 13 && checkDigitRight(code))
        return Symbology::Ean13;
    if (digits && code.size() == 8 && checkDigitRight(code))
        return Symbology::Ean8;
    return Symbology::Code128;
}

void drawBarcode(cairo_t* cr, Symbology symbology, std::string_view code, double x, double y,
                 double width, double height) {
    const std::unique_ptr<zint_symbol, SymbolRelease> symbol(ZBarcode_Create());
    if (!symbol)
        throw std::runtime_error("The barcode could not be made.");
    // EAN codes are given with their check digit, which zint checks.
    symbol->symbology = symbology == Symbology::Code128 ? BARCODE_CODE128 : BARCODE_EANX_CHK;
    symbol->show_hrt = 0;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(code.data()),
                        static_cast<int>(code.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr ||
        symbol->vector->width <= 0 || symbol->vector->height <= 0)
        throw std::runtime_error(std::string("The barcode could not be made: ") + symbol->errtxt);

    // zint lays the bars out in its own units: stretched to the box, each module stays as wide
    // as every other.
    const double scaleX = width / symbol->vector->width;
    const double scaleY = height / symbol->vector->height;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar != nullptr; bar = bar->next)
        cairo_rectangle(cr, x + bar->x * scaleX, y + bar->y * scaleY, bar->width * scaleX,
                        bar->height * scaleY);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace brisklane::server::pdf
