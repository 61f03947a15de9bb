#include "core/image_library.h"

#include <stdexcept>

namespace brisklane::server {

// Only the loaders of the picture kinds the till shows stay open: the others (SVG, PDF,
// ImageMagick, …) parse far more than a photo or a logo needs. Nothing is cached: each picture is
// seen once.
void startImageLibrary() {
    [[maybe_unused]] static const bool started = [] {
        if (VIPS_INIT("brisklane-server") != 0)
            throw std::runtime_error("The image library could not start.");
        vips_cache_set_max(0);
        vips_operation_block_set("VipsForeignLoad", TRUE);
        for (const char* loader : {"VipsForeignLoadJpeg", "VipsForeignLoadPng",
                                   "VipsForeignLoadWebp", "VipsForeignLoadNsgif"})
            vips_operation_block_set(loader, FALSE);
        return true;
    }();
}

} // namespace brisklane::server
