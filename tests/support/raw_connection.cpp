#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brisklane::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps at 0 because poll takes a negative timeout as no limit at all; a deadline 5 ms past gives
// 0, an immediate check.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

RawConnection::RawConnection(int port, const std::string& from) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The local port is left at 0, so the system picks one; binding before connecting is what
    // fixes the source address the service sees.
    if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(sock);
        return;
    }
    m_socket = sock;
}

RawConnection::~RawConnection() {
    if (m_socket >= 0)
        ::close(m_socket);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // May take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer into
        // an error return instead of a SIGPIPE that would end the test program.
        const auto sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawConnection::readSome(Clock::time_point deadline) {
    pollfd ready{m_socket, POLLIN, 0};
    if (::poll(&ready, 1, millisecondsLeft(deadline)) <= 0)
        return {};
    char piece[16384];
    const auto got = ::recv(m_socket, piece, sizeof piece, 0);
    return got > 0 ? std::string(piece, static_cast<std::size_t>(got)) : std::string();
}

std::string RawConnection::receive(std::chrono::milliseconds wait, std::string_view until) {
    const auto deadline = Clock::now() + wait;
    std::string received;
    // With an empty `until` the search is skipped, since an empty text is found at once; reading
    // then ends only on close, error or deadline.
    while (until.empty() || received.find(until) == std::string::npos) {
        const std::string piece = readSome(deadline);
        if (piece.empty())
            break;
        received += piece;
    }
    return received;
}

std::string RawConnection::receiveAnswer(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    std::string answer = receive(wait, "\r\n\r\n");
    const auto headEnd = answer.find("\r\n\r\n");
    const auto length = answer.find("Content-Length: ");
    if (headEnd == std::string::npos || length == std::string::npos || length > headEnd)
        return answer;
    // The 4 is the blank line's "\r\n\r\n" and the 16 the length of "Content-Length: "; a head
    // ending at 80 with a length of 12 makes 96 bytes.
    const std::size_t whole = headEnd + 4 + std::stoul(answer.substr(length + 16));
    while (answer.size() < whole) {
        const std::string piece = readSome(deadline);
        if (piece.empty())
            break;
        answer += piece;
    }
    return answer;
}

// Polls for itself because readSome gives an empty string both for a timeout and for a close,
// which must differ here; a connection reset counts as closed too.
bool RawConnection::closesWithin(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
        pollfd ready{m_socket, POLLIN, 0};
        if (::poll(&ready, 1, millisecondsLeft(deadline)) <= 0)
            return false;
        char piece[16384];
        if (::recv(m_socket, piece, sizeof piece, 0) <= 0)
            return true;
    }
}

} // namespace brisklane::testing
