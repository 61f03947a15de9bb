#include "transport/response_head.h"

#include <boost/beast/http/status.hpp>
#include <httplib.h>

namespace brisklane::server::transport {

namespace {

// A line break in a value (a file name made from a record) would start a header of its own.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

std::string responseHead(const httplib::Response& response, bool keepAlive) {
    const std::size_t length =
        response.content_provider_ ? response.content_length_ : response.body.size();
    const auto reason = boost::beast::http::obsolete_reason(
        static_cast<boost::beast::http::status>(response.status));
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " ";
    head.append(reason.data(), reason.size());
    head += "\r\n";
    for (const auto& [name, value] : response.headers)
        head += oneLine(name) + ": " + oneLine(value) + "\r\n";
    // An answer streamed as it is made has no length to announce: it comes in chunks.
    head += response.is_chunked_content_provider_
                ? std::string("Transfer-Encoding: chunked\r\n")
                : "Content-Length: " + std::to_string(length) + "\r\n";
    if (!keepAlive)
        head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

} // namespace brisklane::server::transport
