// Feeds requests to every route of the service in-process: the same router, access guard and
// handlers as the HTTP server, without sockets. An input is written like an HTTP request:
//   METHOD /path?query
//   Header: value          (optional lines)
//                          (an empty line)
//   body
// "{product}", "{room}", … anywhere in it stand for the records the harness made beforehand. Every
// request is sent as the owner unless it names its own Authorization. A route must answer with a
// status below 500 and never throw: bad input is refused with a 4xx, never a crash or a 500.
#include "route_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

// Records written by earlier inputs pile up; a fresh copy of the prepared database every so many
// inputs keeps the lists, reports and searches as fast as on the first input.
constexpr int kInputsPerDatabase = 500;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int inputs = 0;
    if (inputs++ % kInputsPerDatabase == 0)
        brisklane::fuzz::restartRoutes();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const int status = brisklane::fuzz::sendToRoutes(input);
        if (status >= 500) {
            std::fprintf(stderr, "Answered %d\n", status);
            std::abort();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "A route threw: %s\n", e.what());
        std::abort();
    }
    return 0;
}
