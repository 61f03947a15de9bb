#pragma once

#include <exception>

namespace brisklane {

/// Whether a failed call means the service is out of reach rather than refusing: no whole answer
/// (no connection, a dropped one, the deadline passed) or a 5xx. A certificate the till does not
/// take is no outage: the till must not carry on as if it were merely offline.
bool isOutage(const std::exception& error);

} // namespace brisklane
