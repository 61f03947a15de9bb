#include "http/request_log.h"

#include <cstdio>
#include <httplib.h>
#include <string>

namespace brisklane::server::http {

namespace {

// A decoded path may hold line breaks; a log line must stay one line.
std::string printable(std::string text) {
    for (auto& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return text;
}

} // namespace

void logRequest(const httplib::Request& request, const httplib::Response& response,
                std::chrono::steady_clock::duration took) {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    std::printf("%s %s %d %lldms\n", printable(request.method).c_str(),
                printable(request.path).c_str(), response.status, ms);
    std::fflush(stdout);
}

} // namespace brisklane::server::http
