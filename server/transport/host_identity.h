#pragma once

#include <string>
#include <vector>

namespace brisklane::server::transport {

/// The names and addresses by which tills may reach this computer, each once, in the order
/// found: its host name, its fully qualified name when that resolves, "localhost"; every address
/// of its network interfaces (IPv4 and IPv6), then 127.0.0.1 and ::1.
struct HostIdentity {
    std::vector<std::string> names;
    std::vector<std::string> addresses;
};

/// Throws when the interfaces' addresses cannot be read.
HostIdentity thisHostIdentity();

} // namespace brisklane::server::transport
