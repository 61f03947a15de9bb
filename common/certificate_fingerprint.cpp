/*
 * Writes raw digest bytes as spaced hex text; 32 bytes give 16 groups.
 */
#include "common/certificate_fingerprint.h"

namespace brisklane {

std::string groupedFingerprint(std::string_view sha256) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < sha256.size(); ++i) {
        if (i > 0 && i % 2 == 0)
            text += ' ';
        // Unsigned, because a negative char would index outside the digits.
        const auto byte = static_cast<unsigned char>(sha256[i]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

} // namespace brisklane
