#include "http/request_log.h"

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <optional>
#include <string>

namespace brisklane::server::http {

namespace {

using Clock = std::chrono::steady_clock;

// A request is handled start to end on one thread; the stamp is taken once its headers are read.
thread_local std::optional<Clock::time_point> t_started;

// A decoded path may hold line breaks; a log line must stay one line.
std::string printable(std::string text) {
    for (auto& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return text;
}

} // namespace

void installRequestLog(
    httplib::Server& server,
    std::function<bool(const httplib::Request&, httplib::Response&)> beforeBody) {
    server.set_pre_routing_handler(
        [beforeBody = std::move(beforeBody)](const httplib::Request& request,
                                             httplib::Response& response) {
            t_started = Clock::now();
            return beforeBody(request, response) ? httplib::Server::HandlerResponse::Handled
                                                 : httplib::Server::HandlerResponse::Unhandled;
        });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        long long ms = 0;
        if (t_started)
            ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *t_started)
                     .count();
        t_started.reset();
        std::printf("%s %s %d %lldms\n", request.method.c_str(), printable(request.path).c_str(),
                    response.status, ms);
        std::fflush(stdout);
    });
}

} // namespace brisklane::server::http
