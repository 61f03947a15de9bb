#pragma once

#include <string>

namespace httplib {
struct Response;
}

namespace brisklane::server::transport {

/// The status line and headers of an answer, with its length (or, streamed, its chunked
/// transfer coding) and whether the connection stays open after it.
std::string responseHead(const httplib::Response& response, bool keepAlive);

} // namespace brisklane::server::transport
