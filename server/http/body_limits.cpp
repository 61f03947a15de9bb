#include "http/body_limits.h"

#include "http/error_response.h"

#include <cstdint>
#include <httplib.h>
#include <string>

namespace brisklane::server::http {

namespace {

bool takesDatabaseFile(const std::string& path) {
    return path == "/api/backup/import" || path == "/api/sync/upload";
}

std::string sizeText(std::size_t bytes) {
    return bytes >= 1024u * 1024u * 1024u ? std::to_string(bytes >> 30) + " GB"
                                          : std::to_string(bytes >> 20) + " MB";
}

} // namespace

bool refuseOversizedBody(const httplib::Request& request, httplib::Response& response) {
    const std::size_t limit =
        takesDatabaseFile(request.path) ? kMaxDatabaseFileBytes : kMaxBodyBytes;
    if (request.has_header("Content-Length")) {
        if (request.get_header_value<std::uint64_t>("Content-Length") <= limit)
            return false;
        renderError(response, 413,
                    "The request is too large; the limit is " + sizeText(limit) + ".");
        return true;
    }
    if (limit == kMaxBodyBytes &&
        request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
        renderError(response, 411, "The request must say its length (Content-Length).");
        return true;
    }
    return false;
}

} // namespace brisklane::server::http
