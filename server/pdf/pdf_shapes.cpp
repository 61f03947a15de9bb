/*
 * Strokes lines at once, but leaves a rounded rectangle as a path for the caller to paint.
 */
#include "pdf/pdf_shapes.h"

#include <algorithm>
#include <numbers>

namespace brisklane::server::pdf {

void drawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgb colour) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    constexpr double quarter = std::numbers::pi / 2;
    // A larger radius would make corners overlap: 10 on a height of 12 becomes 6.
    radius = std::min({radius, width / 2, height / 2});
    // Keeps cairo_arc from drawing a line from an earlier current point to the first corner.
    cairo_new_sub_path(cr);
    // Clockwise from the top right; cairo_arc adds the straight sides between the corners.
    cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

} // namespace brisklane::server::pdf
