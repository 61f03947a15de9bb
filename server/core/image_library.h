#pragma once

#include <memory>
#include <vips/vips8>

namespace brisklane::server {

/// A picture whose header claims more pixels than this is refused before a pixel is decoded, so a
/// small file cannot make the service decode gigapixels. Generous for any camera's full size.
inline constexpr double kMaxPicturePixels = 100'000'000;

/// Starts libvips once per process with only the JPEG, PNG, WebP and GIF loaders open; safe to
/// call from any thread, any number of times. Throws std::runtime_error when it cannot start.
void startImageLibrary();

/// Owns a reference to a libvips byte buffer.
struct BlobRelease {
    void operator()(VipsBlob* blob) const { vips_area_unref(VIPS_AREA(blob)); }
};
using Blob = std::unique_ptr<VipsBlob, BlobRelease>;

} // namespace brisklane::server
