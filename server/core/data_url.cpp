/*
 * Splits base64 data URLs into media type and bytes and builds them again, using one libsodium
 * Base64 variant in both directions. Parsing gives none at the first check that fails: scheme,
 * marker, then payload.
 */
#include "core/data_url.h"

#include "core/text.h"

#include <sodium.h>

namespace brisklane::server {

namespace {

constexpr std::string_view kScheme = "data:";
constexpr std::string_view kBase64Marker = ";base64";
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

} // namespace

std::optional<DataUrl> parseDataUrl(std::string_view text) {
    const auto comma = text.find(',');
    // A comma before position 5 would make the header length computed below wrap around.
    if (comma == std::string_view::npos || comma < kScheme.size() ||
        asciiLower(text.substr(0, kScheme.size())) != kScheme)
        return std::nullopt;
    // Only the header is lowered; the payload is cut from the original text because Base64 is
    // case-sensitive.
    const std::string header = asciiLower(text.substr(kScheme.size(), comma - kScheme.size()));
    if (!header.ends_with(kBase64Marker))
        return std::nullopt;
    const std::string_view payload = text.substr(comma + 1);

    DataUrl url;
    url.mediaType = header.substr(0, header.find(';'));
    // Four characters decode to three bytes, and the extra 3 cover an incomplete last group: 10
    // characters reserve 9 bytes.
    url.bytes.resize(payload.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, sodium may stop early at a foreign character and still return 0,
    // so the end position is compared too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(url.bytes.data()), url.bytes.size(),
                          payload.data(), payload.size(), " \t\r\n", &length, &end,
                          kVariant) != 0 ||
        end != payload.data() + payload.size())
        return std::nullopt;
    url.bytes.resize(length);
    return url;
}

std::string makeDataUrl(std::string_view mediaType, std::string_view bytes) {
    std::string url = std::string(kScheme) + std::string(mediaType) + ";base64,";
    const std::size_t start = url.size();
    // The encoded length counts the closing NUL that sodium writes.
    url.resize(start + sodium_base64_ENCODED_LEN(bytes.size(), kVariant));
    sodium_bin2base64(url.data() + start, url.size() - start,
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kVariant);
    url.pop_back();
    return url;
}

} // namespace brisklane::server
