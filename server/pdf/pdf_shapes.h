#pragma once

#include "pdf/pdf_palette.h"

namespace brisklane::server::pdf {

/// A straight line of the given width and colour.
void drawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgb colour);

/// Adds a rectangle with rounded corners to the current path, for filling or stroking.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

} // namespace brisklane::server::pdf
