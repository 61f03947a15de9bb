/*
 * Both isoTime overloads reduce their input to whole seconds plus milliseconds, and isoText
 * formats that pair from a UTC breakdown; isoNow sends the current system time down the same path.
 */
#include "core/clock.h"

#include <cstdio>
#include <ctime>

namespace brisklane::server {

namespace {

std::string isoText(std::time_t seconds, int millis) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

} // namespace

std::string isoTime(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto ms = time_point_cast<milliseconds>(at);
    // to_time_t takes only the clock's own duration, so the whole seconds are cast back to it
    // first.
    const std::time_t seconds = system_clock::to_time_t(
        time_point_cast<system_clock::duration>(time_point_cast<std::chrono::seconds>(ms)));
    // At 1.234 s past the epoch, seconds is 1 and this remainder is 234.
    return isoText(seconds, static_cast<int>((ms.time_since_epoch() % 1000).count()));
}

std::string isoTime(std::time_t at) {
    return isoText(at, 0);
}

std::string isoNow() {
    return isoTime(std::chrono::system_clock::now());
}

} // namespace brisklane::server
