#include "catalogue/product_photo.h"

#include "core/data_url.h"
#include "core/refusal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vips/vips8>

namespace brisklane::server::catalogue {

using vips::VImage;

namespace {

// A header may claim any size: a picture above this is refused before a pixel is decoded, so a
// small file cannot make the service decode gigapixels. Generous for any camera's full size.
constexpr double kMaxPixels = 100'000'000;
constexpr int kJpegQuality = 85;

Refusal unreadablePhoto() {
    return badInput("The product photo (\"imageUrl\") must be a JPEG, PNG, WebP or GIF picture.");
}

// Once per process. Only the loaders of the picture kinds the till shows stay open: the others
// (SVG, PDF, ImageMagick, …) parse far more than a photo needs. Nothing is cached: each photo is
// seen once.
void startVips() {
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

struct BlobRelease {
    void operator()(VipsBlob* blob) const { vips_area_unref(VIPS_AREA(blob)); }
};
using Blob = std::unique_ptr<VipsBlob, BlobRelease>;

std::string blobBytes(const Blob& blob) {
    std::size_t length = 0;
    const void* data = vips_blob_get(blob.get(), &length);
    return {static_cast<const char*>(data), length};
}

// The picture shrunk to fit the stored size, as JPEG; PNG when it has an alpha channel, which
// JPEG cannot keep.
std::string shrunkPhoto(const std::string& bytes) {
    const Blob source(vips_blob_new(nullptr, bytes.data(), bytes.size()));
    const VImage photo = VImage::thumbnail_buffer(source.get(), kProductPhotoSide,
                                                  VImage::option()
                                                      ->set("height", kProductPhotoSide)
                                                      ->set("size", VIPS_SIZE_DOWN)
                                                      ->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
    if (photo.has_alpha())
        return makeDataUrl(
            "image/png",
            blobBytes(Blob(photo.pngsave_buffer(VImage::option()->set("strip", true)))));
    return makeDataUrl("image/jpeg",
                       blobBytes(Blob(photo.jpegsave_buffer(
                           VImage::option()->set("Q", kJpegQuality)->set("strip", true)))));
}

} // namespace

std::string storedProductPhoto(std::string_view dataUrl) {
    const auto url = parseDataUrl(dataUrl);
    if (!url || !url->mediaType.starts_with("image/"))
        throw unreadablePhoto();
    startVips();
    try {
        // Opening reads the header only; pixels are decoded on demand.
        const VImage header = VImage::new_from_buffer(url->bytes, "",
                                                      VImage::option()
                                                          ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                                          ->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
        const int longerSide = std::max(header.width(), header.height());
        if (static_cast<double>(header.width()) * header.height() > kMaxPixels)
            throw badInput("The product photo (\"imageUrl\") is too large: use a picture of at "
                           "most 100 million pixels.");
        if (longerSide > kProductPhotoSide)
            return shrunkPhoto(url->bytes);
        // Reading every pixel proves the whole file decodes before it is kept as sent.
        header.avg();
        return std::string(dataUrl);
    } catch (const vips::VError&) {
        // The library's messages pile up in one shared buffer until cleared.
        vips_error_clear();
        throw unreadablePhoto();
    }
}

} // namespace brisklane::server::catalogue
