#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace brisklane::server {

/// ISO 8601 UTC text with milliseconds and "Z", e.g. "2026-12-15T04:10:00.123Z".
std::string isoTime(std::chrono::system_clock::time_point at);
/// The same text for a whole second ("….000Z"), for every year from 1 to 9999: the system
/// clock's nanoseconds reach only the years 1678 to 2261.
std::string isoTime(std::time_t at);
std::string isoNow();

} // namespace brisklane::server
