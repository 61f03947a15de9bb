#pragma once

#include <httplib.h>
#include <string>
#include <string_view>

namespace brisklane::server::transport {

/// The path of a request target (before any "?"), its percent escapes decoded.
std::string decodedPath(std::string_view target);

/// The query of a request target (after its "?"), each name and value decoded as a form writes
/// them ("+" a space).
httplib::Params queryParams(std::string_view target);

} // namespace brisklane::server::transport
