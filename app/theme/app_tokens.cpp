/*
 * Holds the colour tables for two palettes, each in a light and a dark form, and picks one by key
 * and brightness. paletteTokens chooses the table and fromPalette turns its packed values into the
 * named fields of AppTokens, so callers never deal with positions.
 */
#include "theme/app_tokens.h"

#include "state/brightness.h"

namespace brisklane {

namespace {

using Palette = std::array<QRgb, 18>;

// ARGB values in the field order of AppTokens.
constexpr Palette emeraldLight{0xFFF4F8F5, 0xFFFFFFFF, 0xFFE9F2EB, 0xFFDCEBE0, 0xFFBFDAC8,
                               0xFF0B2038, 0xFF4B5F55, 0xFF7C8F84, 0xFF2E9E44, 0xFF257F37,
                               0xFFFFFFFF, 0xFFE1F3E4, 0xFF16A34A, 0xFFE7F6ED, 0xFFB4740A,
                               0xFFFCF1DC, 0xFFDC2626, 0xFFFBEAEA};
constexpr Palette emeraldDark{0xFF0A1410, 0xFF10201A, 0xFF172A22, 0xFF22362C, 0xFF304A3D,
                              0xFFE8F3EC, 0xFFA7C2B2, 0xFF75907F, 0xFF4CD067, 0xFF63DD7D,
                              0xFF06210F, 0xFF163425, 0xFF4ADE80, 0xFF17301F, 0xFFFBBF24,
                              0xFF332A0E, 0xFFF87171, 0xFF3A1D1D};
constexpr Palette indigoLight{0xFFF5F6FA, 0xFFFFFFFF, 0xFFEEF0F7, 0xFFE3E5EE, 0xFFC7CBDC,
                              0xFF1B1F2A, 0xFF565D70, 0xFF8A90A3, 0xFF3654D6, 0xFF2C46B8,
                              0xFFFFFFFF, 0xFFE7ECFB, 0xFF16A34A, 0xFFE7F6ED, 0xFFB4740A,
                              0xFFFCF1DC, 0xFFDC2626, 0xFFFBEAEA};
constexpr Palette indigoDark{0xFF10131C, 0xFF171B26, 0xFF1E2331, 0xFF262C3D, 0xFF343B52,
                             0xFFE8EAF0, 0xFFA5ABBE, 0xFF767D91, 0xFF6C8CFF, 0xFF83A0FF,
                             0xFF0B0E17, 0xFF202A4A, 0xFF4ADE80, 0xFF17301F, 0xFFFBBF24,
                             0xFF332A0E, 0xFFF87171, 0xFF3A1D1D};

// Position alone ties a value to its field: p[8] is the ninth field, accent, which is 0xFF2E9E44
// in emeraldLight. Adding or moving a field means changing the four tables and this list together.
AppTokens fromPalette(const Palette& p) {
    // fromRgba keeps the alpha byte, whereas building a QColor straight from a QRgb would ignore
    // it.
    const auto c = [&](std::size_t i) { return QColor::fromRgba(p[i]); };
    return {c(0), c(1),  c(2),  c(3),  c(4),  c(5),  c(6),  c(7),  c(8),
            c(9), c(10), c(11), c(12), c(13), c(14), c(15), c(16), c(17)};
}

} // namespace

AppTokens paletteTokens(const QString& paletteKey, Brightness brightness) {
    const bool dark = brightness == Brightness::Dark;
    if (paletteKey == QLatin1String("emerald"))
        return fromPalette(dark ? emeraldDark : emeraldLight);
    // Unknown keys land here too, so the caller gets usable colours and no error.
    return fromPalette(dark ? indigoDark : indigoLight);
}

} // namespace brisklane
