/*
 * Gathers this computer's names and addresses from the host name, the resolver and the network
 * interfaces. A name that cannot be had becomes an empty string, which addOnce drops, so names may
 * shrink to "localhost" alone; a failure to list the interfaces throws instead.
 */
#include "transport/host_identity.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <ifaddrs.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace brisklane::server::transport {

namespace {

void addOnce(std::vector<std::string>& list, std::string value) {
    if (!value.empty() && std::ranges::find(list, value) == list.end())
        list.push_back(std::move(value));
}

std::string hostName() {
    // The array starts zeroed and the call is told of one byte less, so the text ends in a null
    // even if the name fills all the room it was given.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// The name the resolver gives for `host` (its FQDN when /etc/hosts or DNS has one).
std::string canonicalName(const std::string& host) {
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return {};
    // Frees the resolver's list on return, after the name has been copied into the returned
    // string.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    return found->ai_canonname ? found->ai_canonname : "";
}

std::string addressText(const sockaddr& address) {
    char text[INET6_ADDRSTRLEN] = {};
    // The address bytes sit at a different place in each family's structure. Whatever is not
    // AF_INET is read as IPv6, so callers must pass only these two families.
    const void* bytes =
        address.sa_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr)
            : &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    return ::inet_ntop(address.sa_family, bytes, text, sizeof text) ? text : "";
}

} // namespace

HostIdentity thisHostIdentity() {
    HostIdentity identity;
    const std::string host = hostName();
    addOnce(identity.names, host);
    addOnce(identity.names, canonicalName(host));
    addOnce(identity.names, "localhost");

    // A certificate made without them would be kept for years without the addresses that tills
    // reach this computer by: better none.
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        // Kept before the message is built, since the calls that build it may change errno.
        const int error = errno;
        throw std::runtime_error("This computer's network addresses could not be read for the "
                                 "service's own certificate (" +
                                 std::generic_category().message(error) + ").");
    }
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owned(interfaces, ::freeifaddrs);
    // An interface can be listed without an address, so the pointer is tested before the family is
    // read.
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next)
        if (i->ifa_addr &&
            (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6))
            addOnce(identity.addresses, addressText(*i->ifa_addr));
    // The loopback interface has usually given these two already; addOnce then leaves the list as
    // it is.
    addOnce(identity.addresses, "127.0.0.1");
    addOnce(identity.addresses, "::1");
    return identity;
}

} // namespace brisklane::server::transport
