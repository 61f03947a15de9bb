#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisklane::server::transport {

enum class Decoding { Done, TooLarge, Damaged, Unsupported };

/// Decodes a body sent with the Content-Encoding named (gzip, deflate or identity) in place,
/// counting each decoded byte against maxBytes as it comes, so that a small compressed body can
/// never grow past the limit in memory.
Decoding decodeBody(std::string_view encoding, std::string& body, std::size_t maxBytes);

} // namespace brisklane::server::transport
