#pragma once

#include <cairo.h>
#include <cstdint>

namespace brisklane::server::pdf {

/// A colour of the printed page.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

/// The colour of a 0xRRGGBB value.
constexpr Rgb rgb(std::uint32_t hex) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

inline void setColour(cairo_t* cr, Rgb colour) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

/// The till's light green palette, so that a printed report looks like the screen it came from.
namespace palette {
inline constexpr Rgb kText = rgb(0x0B2038);
inline constexpr Rgb kTextMuted = rgb(0x4B5F55);
inline constexpr Rgb kTextFaint = rgb(0x7C8F84);
inline constexpr Rgb kSurfaceTint = rgb(0xF7FAF8);
inline constexpr Rgb kBorder = rgb(0xDCEBE0);
inline constexpr Rgb kBorderStrong = rgb(0xBFDAC8);
inline constexpr Rgb kAccent = rgb(0x2E9E44);
inline constexpr Rgb kAccentStrong = rgb(0x257F37);
inline constexpr Rgb kSuccess = rgb(0x16A34A);
inline constexpr Rgb kSuccessSoft = rgb(0xE7F6ED);
inline constexpr Rgb kWarning = rgb(0xB4740A);
inline constexpr Rgb kDanger = rgb(0xDC2626);
inline constexpr Rgb kDangerSoft = rgb(0xFBEAEA);
} // namespace palette

} // namespace brisklane::server::pdf
