#pragma once

namespace brisklane::testing {

/// A loopback TCP port that was free a moment ago (for programs that must be told a port).
int freePort();

} // namespace brisklane::testing
