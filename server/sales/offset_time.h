#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace brisklane::server::sales {

/// The instant, to the second, of an ISO 8601 time that states its UTC offset:
/// "2027-01-02T14:05:09+01:00", also with a fraction of a second ("14:05:09.250+01:00") or "Z"
/// for UTC. None for any other text: a time without its offset names no instant.
std::optional<std::time_t> parseOffsetTime(std::string_view text);

} // namespace brisklane::server::sales
