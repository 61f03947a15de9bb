/*
 * Listens on a Unix socket in a temporary folder and forwards every connection to the real
 * server's socket. One thread accepts clients and starts a relay thread for each, which copies
 * bytes both ways and adds to a shared atomic count. The destructor stops the acceptor before it
 * joins the relays.
 */
#include "round_trip_proxy.h"

#include <array>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace brisklane::bench {

namespace {

// PostgreSQL clients look for this file name in the host folder when the port is 5432.
constexpr const char* kSocketName = ".s.PGSQL.5432";

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The struct starts zeroed and its last byte is left alone, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// Copies what one side sent to the other; false once it closed.
bool pass(int from, int to) {
    std::array<char, 65536> buffer{};
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n <= 0)
        return false;
    // A stream socket may take only part of the buffer, so the rest is sent again from where it
    // stopped.
    for (ssize_t sent = 0; sent < n;) {
        const ssize_t m = ::write(to, buffer.data() + sent, static_cast<std::size_t>(n - sent));
        if (m <= 0)
            return false;
        sent += m;
    }
    return true;
}

} // namespace

RoundTripProxy::RoundTripProxy(const std::string& serverFolder)
    : m_target(std::filesystem::path(serverFolder) / kSocketName) {
    char folder[] = "/tmp/bench-rtt-XXXXXX";
    if (!::mkdtemp(folder))
        throw std::runtime_error("could not make the proxy's folder");
    m_folder = folder;
    m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = addressOf(m_folder / kSocketName);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0)
        throw std::runtime_error("could not listen on the proxy's socket");
    // Started last, since the thread uses the listener at once.
    m_acceptor = std::thread([this] { accept(); });
}

RoundTripProxy::~RoundTripProxy() {
    // Set before the shutdown, which makes the blocked accept() return an error and so ends the
    // acceptor.
    m_stop = true;
    ::shutdown(m_listener, SHUT_RDWR);
    // Only the acceptor appends to m_relays, so the list is stable once it has ended.
    m_acceptor.join();
    for (auto& relay : m_relays)
        relay.join();
    ::close(m_listener);
    std::filesystem::remove_all(m_folder);
}

void RoundTripProxy::accept() {
    while (!m_stop) {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        m_relays.emplace_back([this, client] { relay(client); });
    }
}

void RoundTripProxy::relay(int client) {
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = addressOf(m_target);
    if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        std::array<pollfd, 2> ends{{{client, POLLIN, 0}, {server, POLLIN, 0}}};
        bool answered = true; // the first message opens the first round trip
        // The 200 ms timeout lets an idle relay notice m_stop.
        while (!m_stop && ::poll(ends.data(), ends.size(), 200) >= 0) {
            if (ends[0].revents) {
                if (!pass(client, server))
                    break;
                // Chunks sent before any answer share one round trip: client, client, server,
                // client counts two.
                if (answered)
                    ++m_roundTrips;
                answered = false;
            }
            if (ends[1].revents) {
                if (!pass(server, client))
                    break;
                answered = true;
            }
        }
    }
    ::close(server);
    ::close(client);
}

} // namespace brisklane::bench
