#pragma once

#include <string>

namespace brisklane::server::transport {

/// OpenSSL's reason for the failure just seen on this thread, and clears its queue: the first
/// error queued is the cause ("No such file or directory"), the later ones only its consequences.
std::string openSslReason();

} // namespace brisklane::server::transport
