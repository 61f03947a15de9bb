#pragma once

#include <string>
#include <utility>
#include <vector>
#include <vips/vips8>

namespace brisklane::testing {

/// Starts libvips for the test and lets it compute each picture on as many worker threads as the
/// machine has cores, at least four, as the service does on a large machine. Returns the count.
int decodeOnManyThreads();

/// The picture as a file of the kind the suffix names (".png", ".jpg", ".webp").
std::string pictureFile(const vips::VImage& picture, const char* suffix);

/// A picture file of the kind the suffix names (".png", ".jpg", ".webp"), width × height of
/// noise with a half-transparent alpha channel, so that its pixel data runs to the file's end.
std::string noisyPictureFile(int width, int height, const char* suffix);

/// The file cut short at a quarter, a half and three quarters of its length, and without its
/// last 13 bytes; each with a name for the failure message.
std::vector<std::pair<std::string, std::string>> truncatedCopies(const std::string& file);

} // namespace brisklane::testing
