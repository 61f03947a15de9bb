#include "core/image_library.h"

#include <stdexcept>

namespace brisklane::server {

using vips::VImage;

namespace {

constexpr const char* kFailedKey = "brisklane-decode-failed";

// Hands each strip through unchanged, remembering when its input could not be computed.
int passStripWatching(VipsRegion* out, void* sequence, void*, void* failed, gboolean*) {
    auto* const in = static_cast<VipsRegion*>(sequence);
    const VipsRect* const area = &out->valid;
    if (vips_region_prepare(in, area) == 0 &&
        vips_region_region(out, in, area, area->left, area->top) == 0)
        return 0;
    static_cast<std::atomic<bool>*>(failed)->store(true);
    return -1;
}

// The picture passed through a stage that keeps its flag of failure on the image itself, so the
// flag lives exactly as long as any computation that can set it.
VImage watched(const VImage& picture) {
    VipsImage* const in = picture.get_image();
    VipsImage* const out = vips_image_new();
    auto* const failed = new std::atomic<bool>(false);
    g_object_set_data_full(G_OBJECT(out), kFailedKey, failed,
                           [](gpointer flag) { delete static_cast<std::atomic<bool>*>(flag); });
    g_object_ref(in);
    vips_object_local(out, in);
    if (vips_image_pipelinev(out, VIPS_DEMAND_STYLE_THINSTRIP, in, nullptr) != 0 ||
        vips_image_generate(out, vips_start_one, passStripWatching, vips_stop_one, in, failed) !=
            0) {
        g_object_unref(out);
        throw vips::VError();
    }
    return VImage(out);
}

} // namespace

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

VImage openPicture(std::string_view bytes) {
    startImageLibrary();
    return VImage::new_from_buffer(bytes.data(), bytes.size(), "",
                                   VImage::option()
                                       ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                       ->set("fail_on", VIPS_FAIL_ON_ERROR));
}

bool hasTooManyPixels(const VImage& picture) {
    return static_cast<double>(picture.width()) * picture.height() > kMaxPicturePixels;
}

VImage thumbnailOf(std::string_view bytes, int side) {
    startImageLibrary();
    const Blob source(vips_blob_new(nullptr, bytes.data(), bytes.size()));
    // The thumbnail hands its loader the option string only: a "fail_on" of its own is not
    // passed on when it reads from memory.
    return VImage::thumbnail_buffer(source.get(), side,
                                    VImage::option()
                                        ->set("height", side)
                                        ->set("size", VIPS_SIZE_DOWN)
                                        ->set("option_string", "fail_on=error"));
}

DecodeWatch::DecodeWatch(const VImage& picture)
    : m_watched(watched(picture))
    , m_failed(static_cast<const std::atomic<bool>*>(
          g_object_get_data(G_OBJECT(m_watched.get_image()), kFailedKey))) {}

void DecodeWatch::check() const {
    if (m_failed->load())
        throw vips::VError("The picture could not be decoded whole.");
}

} // namespace brisklane::server
