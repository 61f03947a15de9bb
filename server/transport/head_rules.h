#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server::transport {

/// The most header fields a request may carry.
inline constexpr std::size_t kMaxHeaderFields = 100;

/// Why a request head, up to and with its blank line, must be refused; none when it is written
/// as HTTP/1.1 writes it. A field folded onto the next line, white space before a field's colon,
/// a bare CR or LF or another control character would let a proxy in front read another request
/// than the service does.
std::optional<std::string> headProblem(std::string_view head);

} // namespace brisklane::server::transport
