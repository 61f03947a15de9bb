/*
 * Makes encoded picture files in memory with libvips, and damaged copies of them for decoding
 * tests. Noise is generated band by band, joined, and encoded by pictureFile; truncatedCopies then
 * works on the plain bytes alone.
 */
#include "support/test_pictures.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace brisklane::testing {

using vips::VImage;

int decodeOnManyThreads() {
    // A static local, so libvips is started once however often this is called, and a failed start
    // throws on every call.
    static const bool started = VIPS_INIT("brisklane-tests") == 0;
    if (!started)
        throw std::runtime_error("libvips did not start");
    // hardware_concurrency may return 0 when the count is unknown; the minimum of four covers that
    // as well.
    const int threads = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
    vips_concurrency_set(threads);
    return threads;
}

std::string pictureFile(const VImage& picture, const char* suffix) {
    void* data = nullptr;
    std::size_t length = 0;
    picture.write_to_buffer(suffix, &data, &length);
    std::string bytes(static_cast<const char*>(data), length);
    // The encoder allocates the buffer with GLib and hands it over, so it is freed here once
    // copied.
    g_free(data);
    return bytes;
}

std::string noisyPictureFile(int width, int height, const char* suffix) {
    decodeOnManyThreads();
    // Called once per band, so each gets a noise image of its own; the fourth, alpha, is halved
    // (200 becomes 100) and cast back because linear yields floats.
    const auto band = [&] {
        return VImage::gaussnoise(width, height,
                                  VImage::option()->set("mean", 128)->set("sigma", 60))
            .cast(VIPS_FORMAT_UCHAR);
    };
    return pictureFile(
        band()
            .bandjoin({band(), band(), band().linear(0.5, 0).cast(VIPS_FORMAT_UCHAR)})
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
        suffix);
}

// Expects more than 13 bytes, as the last length is a subtraction of unsigned sizes; 1000 bytes
// give copies of 250, 500, 750 and 987.
std::vector<std::pair<std::string, std::string>> truncatedCopies(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> copies;
    for (const auto& [name, length] :
         std::vector<std::pair<std::string, std::size_t>>{{"a quarter", file.size() / 4},
                                                          {"a half", file.size() / 2},
                                                          {"three quarters", file.size() * 3 / 4},
                                                          {"all but 13 bytes", file.size() - 13}})
        copies.emplace_back(name + " of " + std::to_string(file.size()) + " bytes",
                            file.substr(0, length));
    return copies;
}

} // namespace brisklane::testing
