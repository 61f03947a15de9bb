#pragma once

#include <string>
#include <string_view>

namespace brisklane {

/// A certificate's SHA-256 fingerprint as people compare it: the digest (raw bytes) as upper-case
/// hex digits in groups of four, "3F9A 0C21 …". The service prints it and the till shows it in
/// the same form, so an owner can hold one beside the other.
std::string groupedFingerprint(std::string_view sha256);

} // namespace brisklane
