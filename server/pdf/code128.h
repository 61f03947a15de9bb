#pragma once

#include <cairo.h>
#include <string_view>

namespace brisklane::server::pdf {

/// Draws the text as a Code 128 barcode stretched over the box, bars only, in black; the quiet
/// zones are the caller's to leave free. Throws std::runtime_error when the text can't be
/// encoded.
void drawCode128(cairo_t* cr, std::string_view text, double x, double y, double width,
                 double height);

} // namespace brisklane::server::pdf
