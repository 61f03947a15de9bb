/*
 * Turns the bytes of an uploaded picture into a Cairo surface and paints such a surface into a box
 * on a page. Decoding goes through libvips: the size is checked on the opened image, a thumbnail
 * is made, converted to four 8-bit bands and copied pixel by pixel into Cairo's layout. Failures
 * along that path come back as a null surface, so a caller tests the result before drawing it.
 */
#include "pdf/pdf_picture.h"

#include "core/image_library.h"

#include <algorithm>
#include <cstdint>

namespace brisklane::server::pdf {

using vips::VImage;

namespace {

// The picture as 8-bit sRGB with an alpha channel.
VImage rgbaOf(VImage image) {
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    if (!image.has_alpha())
        image = image.bandjoin_const({255});
    return image.cast(VIPS_FORMAT_UCHAR);
}

// Cairo keeps pixels as native-endian 32-bit words with the colour premultiplied by alpha.
SurfaceHandle surfaceOf(const VImage& rgba) {
    std::size_t size = 0;
    auto* const pixels = static_cast<unsigned char*>(rgba.write_to_memory(&size));
    SurfaceHandle surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba.width(), rgba.height()));
    unsigned char* const rows = cairo_image_surface_get_data(surface.get());
    // Cairo chooses the bytes per row, so output rows are found by stride, while the libvips
    // buffer is packed at width * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    // A surface that could not be created has no data; the copy is skipped and decodePicture
    // rejects it by its status.
    if (rows != nullptr) {
        for (int y = 0; y < rgba.height(); ++y) {
            auto* const out = reinterpret_cast<std::uint32_t*>(rows + y * stride);
            const unsigned char* in = pixels + static_cast<std::size_t>(y) * rgba.width() * 4;
            for (int x = 0; x < rgba.width(); ++x, in += 4) {
                const unsigned alpha = in[3];
                const auto premultiplied = [alpha](unsigned channel) {
                    // Adding 127 rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 =
                    // 100. Opaque pixels keep their value, and no result exceeds alpha, as
                    // premultiplied colour requires.
                    return (channel * alpha + 127) / 255;
                };
                out[x] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 |
                         premultiplied(in[2]);
            }
        }
        // Cairo must be told about pixels written behind its back.
        cairo_surface_mark_dirty(surface.get());
    }
    g_free(pixels);
    return surface;
}

} // namespace

SurfaceHandle decodePicture(std::string_view bytes, int maxSide) {
    if (bytes.empty())
        return nullptr;
    try {
        // Opening reads the header only: a picture too large to decode is never decoded.
        if (hasTooManyPixels(openPicture(bytes)))
            return nullptr;
        SurfaceHandle surface = computeWhole(rgbaOf(thumbnailOf(bytes, maxSide)),
                                             [](const VImage& whole) { return surfaceOf(whole); });
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        return surface;
    } catch (const std::exception&) {
        // The library's messages pile up in one shared buffer until cleared.
        vips_error_clear();
        return nullptr;
    }
}

void drawPictureFitted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width,
                       double height) {
    const double pictureWidth = cairo_image_surface_get_width(picture);
    const double pictureHeight = cairo_image_surface_get_height(picture);
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // The smaller ratio fits both sides: 400 × 200 in a 100 × 100 box gives 0.25, drawn 100 × 50
    // with 25 left above and below. Small pictures are enlarged.
    const double scale = std::min(width / pictureWidth, height / pictureHeight);
    cairo_save(cr);
    cairo_translate(cr, x + (width - pictureWidth * scale) / 2,
                    y + (height - pictureHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace brisklane::server::pdf
