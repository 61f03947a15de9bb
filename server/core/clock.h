#pragma once

#include <chrono>
#include <string>

namespace brisklane::server {

/// ISO 8601 UTC text with milliseconds and "Z", e.g. "2026-12-15T04:10:00.123Z".
std::string isoTime(std::chrono::system_clock::time_point at);
std::string isoNow();

} // namespace brisklane::server
