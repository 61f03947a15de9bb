#pragma once

#include <atomic>
#include <memory>
#include <string_view>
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

/// A picture file opened from its bytes, which must outlive it: its header is read now, its
/// pixels when they are computed. Any error of the decoder, a file that ends early among them,
/// fails that computation. Throws vips::VError when the header cannot be read.
vips::VImage openPicture(std::string_view bytes);

/// Whether the picture has more pixels than the service decodes.
bool hasTooManyPixels(const vips::VImage& picture);

/// A picture file decoded and shrunk to fit within side × side pixels, never enlarged; the same
/// decoding rules as openPicture. Its pixels are computed when they are asked for.
vips::VImage thumbnailOf(std::string_view bytes, int side);

/// Watches a picture for a strip that fails while it is computed, on whichever worker thread
/// computes it. libvips 8.14 can report success for a computation whose last strips failed to
/// decode (it reads its thread pool's error before the last workers are done, and its caches fill
/// a failed strip with black), so a truncated file would pass as a half-grey picture.
class DecodeWatch {
public:
    explicit DecodeWatch(const vips::VImage& picture);

    /// The same pixels, computed through the watch.
    const vips::VImage& picture() const { return m_watched; }

    /// Throws vips::VError when any strip of the picture failed.
    void check() const;

private:
    vips::VImage m_watched;
    const std::atomic<bool>* m_failed;
};

/// Computes the picture with compute (a save, a copy to memory, a statistic) on all of libvips's
/// threads, and throws vips::VError when any part of it failed to decode.
template <typename Compute>
auto computeWhole(const vips::VImage& picture, Compute compute) -> decltype(compute(picture)) {
    const DecodeWatch watch(picture);
    auto result = compute(watch.picture());
    watch.check();
    return result;
}

} // namespace brisklane::server
