#include "support/free_port.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brisklane::testing {

namespace {

/// The lowest port the kernel gives to outgoing connections and to binds of port 0.
int firstEphemeralPort() {
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 32768;
    range >> low;
    return low;
}

/// Whether the port can be bound on every address now.
bool bindable(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return free;
}

} // namespace

// Below the ephemeral range: the kernel never hands such a port to another test's connection
// in the moment between this choice and the program's own bind.
int freePort() {
    const int high = firstEphemeralPort() - 1;
    const int low = std::max(1024, high - 12000);
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(low, high);
    for (int attempt = 0; attempt < 200; ++attempt)
        if (const int port = pick(random); bindable(port))
            return port;
    throw std::runtime_error("Could not find a free port");
}

} // namespace brisklane::testing
