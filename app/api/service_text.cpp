/*
 * Shortens long texts without splitting a character.
 */
#include "api/service_text.h"

namespace brisklane {

namespace {

bool continuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

QString serviceText(std::string_view utf8) {
    if (utf8.size() <= kLongestServiceText)
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::size_t end = kLongestServiceText;
    // If a three-byte character starts at byte 16383, byte 16384 continues it, so the cut moves
    // back to 16383.
    while (end > 0 && continuesACharacter(utf8[end]))
        --end;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(end)) + QChar(0x2026);
}

} // namespace brisklane
