#include "core/clock.h"

#include <cstdio>
#include <ctime>

namespace brisklane::server {

std::string isoTime(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto ms = time_point_cast<milliseconds>(at);
    const std::time_t seconds = system_clock::to_time_t(
        time_point_cast<system_clock::duration>(time_point_cast<std::chrono::seconds>(ms)));
    const auto millis = (ms.time_since_epoch() % 1000).count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string isoNow() {
    return isoTime(std::chrono::system_clock::now());
}

} // namespace brisklane::server
