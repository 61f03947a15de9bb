#include "catalogue/product_photo.h"

#include "core/data_url.h"
#include "core/image_library.h"
#include "core/refusal.h"

#include <algorithm>

namespace brisklane::server::catalogue {

using vips::VImage;

namespace {

constexpr int kJpegQuality = 85;

Refusal unreadablePhoto() {
    return badInput("The product photo (\"imageUrl\") must be a JPEG, PNG, WebP or GIF picture.");
}

std::string blobBytes(const Blob& blob) {
    std::size_t length = 0;
    const void* data = vips_blob_get(blob.get(), &length);
    return {static_cast<const char*>(data), length};
}

// The picture shrunk to fit the stored size, as JPEG; PNG when it has an alpha channel, which
// JPEG cannot keep.
std::string shrunkPhoto(const std::string& bytes) {
    const VImage photo = thumbnailOf(bytes, kProductPhotoSide);
    if (photo.has_alpha())
        return makeDataUrl("image/png", blobBytes(computeWhole(photo, [](const VImage& whole) {
                               return Blob(
                                   whole.pngsave_buffer(VImage::option()->set("strip", true)));
                           })));
    return makeDataUrl("image/jpeg", blobBytes(computeWhole(photo, [](const VImage& whole) {
                           return Blob(whole.jpegsave_buffer(
                               VImage::option()->set("Q", kJpegQuality)->set("strip", true)));
                       })));
}

} // namespace

std::string storedProductPhoto(std::string_view dataUrl) {
    const auto url = parseDataUrl(dataUrl);
    if (!url || !url->mediaType.starts_with("image/"))
        throw unreadablePhoto();
    try {
        // Opening reads the header only; pixels are decoded on demand.
        const VImage header = openPicture(url->bytes);
        if (hasTooManyPixels(header))
            throw badInput("The product photo (\"imageUrl\") is too large: use a picture of at "
                           "most 100 million pixels.");
        if (std::max(header.width(), header.height()) > kProductPhotoSide)
            return shrunkPhoto(url->bytes);
        // Reading every pixel proves the whole file decodes before it is kept as sent.
        computeWhole(header, [](const VImage& whole) { return whole.avg(); });
        return std::string(dataUrl);
    } catch (const vips::VError&) {
        // The library's messages pile up in one shared buffer until cleared.
        vips_error_clear();
        throw unreadablePhoto();
    }
}

} // namespace brisklane::server::catalogue
