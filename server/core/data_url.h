#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server {

/// The parts of a base64 data URL ("data:image/png;base64,…").
struct DataUrl {
    std::string mediaType; // lowered, without parameters: "image/png"
    std::string bytes;     // decoded
};

/// The media type and bytes of a base64 data URL; none for any other text (no "data:" prefix,
/// no ";base64" marker, or characters outside standard Base64 with its "=" padding). Line breaks
/// and blanks inside the Base64 text are skipped.
std::optional<DataUrl> parseDataUrl(std::string_view text);

/// "data:" + the media type + ";base64," + the bytes in standard Base64.
std::string makeDataUrl(std::string_view mediaType, std::string_view bytes);

} // namespace brisklane::server
