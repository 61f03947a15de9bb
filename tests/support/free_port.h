#pragma once

namespace brisklane::testing {

/// A TCP port that was free on every address a moment ago, outside the range the kernel gives
/// out by itself (for programs that must be told a port).
int freePort();

} // namespace brisklane::testing
