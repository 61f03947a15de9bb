/*
 * Connects to a printer over TCP, writes the whole job and closes the connection. One deadline is
 * fixed at the start and handed to each wait, so trying several addresses or sending in pieces
 * does not extend it. The sockets are non-blocking, and waiting for them happens in awaitWritable
 * alone. Success means that the system accepted the bytes; nothing is read back from the printer.
 */
#include "printers/network_printer.h"

#include <cerrno>
#include <memory>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace brisklane::server::printers {

namespace {

using Clock = std::chrono::steady_clock;

std::runtime_error systemError(int error) {
    return std::runtime_error(std::generic_category().message(error));
}

// Owns one descriptor. Moving leaves -1 behind, so the descriptor is closed exactly once.
class Socket {
public:
    explicit Socket(int fd)
        : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(Socket&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket& operator=(Socket&&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until the socket takes bytes (or has an error to report), at most until the deadline.
void awaitWritable(int fd, Clock::time_point deadline) {
    for (;;) {
        // Rounded up: 0.4 ms left waits 1 ms, where rounding down to 0 would count as timed out
        // too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("timed out");
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return;
        // After a signal or an expired wait the loop works out the time left anew, so
        // interruptions do not prolong the wait.
        if (ready < 0 && errno != EINTR)
            throw systemError(errno);
    }
}

Socket connectTo(const addrinfo& address, Clock::time_point deadline) {
    // Close-on-exec keeps the connection from leaking into programs the server starts.
    Socket socket(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           address.ai_protocol));
    if (socket.fd() < 0)
        throw systemError(errno);
    if (::connect(socket.fd(), address.ai_addr, address.ai_addrlen) == 0)
        return socket;
    // A non-blocking connect normally reports that it is under way; any other error is final for
    // this address.
    if (errno != EINPROGRESS)
        throw systemError(errno);
    awaitWritable(socket.fd(), deadline);
    // Becoming writable only says that the attempt is over. SO_ERROR holds its outcome: 0 for
    // connected, otherwise a reason such as ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        throw systemError(errno);
    if (error != 0)
        throw systemError(error);
    return socket;
}

// The first of the host's addresses that answers; otherwise the last reason.
Socket connectToHost(const std::string& host, int port, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    // For this status the real reason is in errno; the other codes have their own messages.
    if (status == EAI_SYSTEM)
        throw systemError(errno);
    if (status != 0)
        throw std::runtime_error(::gai_strerror(status));
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);

    std::optional<std::runtime_error> failure;
    // An address that stays silent can use up all the time and leave none for the next. If the
    // time is gone before the first attempt, failure stays empty and "timed out" is thrown.
    for (const addrinfo* address = found; address && Clock::now() < deadline;
         address = address->ai_next) {
        try {
            return connectTo(*address, deadline);
        } catch (const std::runtime_error& e) {
            failure = e;
        }
    }
    throw failure.value_or(std::runtime_error("timed out"));
}

void sendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the printer has closed would raise
        // SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // A send may take only a part: 4096 of 10000 bytes leaves 5904 for the next round. A full
        // buffer waits for room, and an interrupted call is simply repeated.
        if (sent >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            awaitWritable(fd, deadline);
        else if (errno != EINTR)
            throw systemError(errno);
    }
}

} // namespace

void sendToNetworkPrinter(const std::string& host, int port, std::string_view bytes,
                          std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    const Socket socket = connectToHost(host, port, deadline);
    sendAll(socket.fd(), bytes, deadline);
}

} // namespace brisklane::server::printers
