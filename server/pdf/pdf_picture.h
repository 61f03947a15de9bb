#pragma once

#include "pdf/cairo_handles.h"

#include <string_view>

namespace brisklane::server::pdf {

/// A picture file (JPEG, PNG, WebP or GIF) decoded for drawing, shrunk to at most maxSide pixels
/// on its longer side; none when the bytes are not a readable picture of one of those kinds.
SurfaceHandle decodePicture(std::string_view bytes, int maxSide);

/// Draws the picture as large as fits in the box, keeping its shape, centred in the box.
void drawPictureFitted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width,
                       double height);

} // namespace brisklane::server::pdf
