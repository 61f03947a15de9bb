#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::catalogue {

/// The longest side, in pixels, of a stored product photo.
inline constexpr int kProductPhotoSide = 512;

/// The photo to store for a product, from the data URL the till sends with the picked file
/// whole: the same data URL when the picture is at most kProductPhotoSide pixels on its longer
/// side, otherwise a data URL of the picture shrunk to that (JPEG, or PNG when it has
/// transparency). Anything but a readable JPEG, PNG, WebP or GIF picture is refused with BadInput
/// naming "imageUrl".
std::string storedProductPhoto(std::string_view dataUrl);

} // namespace brisklane::server::catalogue
