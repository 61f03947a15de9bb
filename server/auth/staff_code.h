#pragma once

#include <string>

namespace brisklane::server::auth {

/// A random 6-character staff code of upper-case letters and digits, leaving out the look-alikes
/// 0/O, 1/I/L, so it is easy to read off a badge, type and scan.
std::string newStaffCode();

} // namespace brisklane::server::auth
