/*
 * Serves HTTP over plain sockets so that it can cut short, delay or reset an answer. An accept
 * thread starts one handler thread per connection; the handler reads one request, looks for a
 * script, then either acts it out or relays the request to the upstream, and closes the socket.
 * Scripts, open descriptors and the list of handlers are shared under one mutex. The stop flag is
 * polled by the loops and also signalled through a condition variable, so that the destructor can
 * join all the threads.
 */
#include "support/hostile_service.h"

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brisklane::testing {

namespace {

/// A request as read off the socket.
struct RawRequest {
    std::string method;
    std::string target;
    std::string path;
    httplib::Headers headers;
    std::string body;
};

std::string lowered(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// Parses the request line and headers; the body is read by the caller.
RawRequest parseHead(const std::string& head) {
    RawRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t firstSpace = line.find(' ');
    const std::size_t secondSpace = line.find(' ', firstSpace + 1);
    request.method = line.substr(0, firstSpace);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?x=1" and the path "/a". The path is not percent-decoded, so a scripted route must be
    // spelled as it is sent.
    request.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        // The head comes without its final blank line, so the last header has no line end: the
        // search gives npos, substr takes the rest, and the loop ends.
        lineEnd = head.find("\r\n", start);
        const std::string header = head.substr(start, lineEnd - start);
        const std::size_t colon = header.find(':');
        if (colon == std::string::npos)
            continue;
        const std::size_t value = header.find_first_not_of(' ', colon + 1);
        request.headers.emplace(header.substr(0, colon),
                                value == std::string::npos ? "" : header.substr(value));
    }
    return request;
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE
        // and by default end the whole process. A send may take just part of the bytes, hence the
        // loop.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

/// An upstream answer as raw text that ends with the connection.
std::string relayed(const httplib::Response& response) {
    std::string raw = "HTTP/1.1 " + std::to_string(response.status) + " Relayed\r\n";
    for (const auto& [name, value] : response.headers) {
        const std::string key = lowered(name);
        // These describe the upstream's connection and framing; the body is already read in full
        // here, so its length is stated anew below.
        if (key != "content-length" && key != "connection" && key != "transfer-encoding")
            raw += name + ": " + value + "\r\n";
    }
    return raw + "Content-Length: " + std::to_string(response.body.size()) +
           "\r\nConnection: close\r\n\r\n" + response.body;
}

} // namespace

// With the body "{}" and a declared length of 10, the client waits for 8 more bytes and meets the
// end of the connection instead.
std::string rawAnswer(int status, const std::string& body,
                      std::optional<std::size_t> declaredLength) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(declaredLength.value_or(body.size())) + "\r\nConnection: close\r\n\r\n" +
           body;
}

struct HostileService::Impl {
    std::string upstream;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::condition_variable stopped;
    std::map<std::pair<std::string, std::string>, Misbehaviour> routes;
    std::optional<Misbehaviour> everywhere;
    // Descriptors whose handler has not closed them yet; the destructor shuts these down.
    std::set<int> open;
    std::thread acceptor;
    std::vector<std::thread> handlers;

    /// Waits up to `wait` for the stop; true when it came.
    bool stopWithin(std::chrono::milliseconds wait) {
        // The predicate is checked before waiting, so a stop that came earlier returns true at
        // once, even with a wait of zero.
        std::unique_lock lock(mutex);
        return stopped.wait_for(lock, wait, [this] { return stopping.load(); });
    }

    /// Reads one request; none when the peer went away or the service stops first.
    std::optional<RawRequest> readRequest(int fd) {
        std::string bytes;
        std::optional<RawRequest> request;
        std::size_t bodyLength = 0;
        char chunk[65536];
        while (!stopping) {
            // The buffer is examined before waiting for more, since the head and the whole body
            // may arrive in one read. Once the head is parsed and removed, the buffer holds body
            // bytes alone; without a Content-Length the body counts as empty.
            if (!request) {
                if (const std::size_t headEnd = bytes.find("\r\n\r\n");
                    headEnd != std::string::npos) {
                    request = parseHead(bytes.substr(0, headEnd));
                    bytes.erase(0, headEnd + 4);
                    for (const auto& [name, value] : request->headers)
                        if (lowered(name) == "content-length")
                            bodyLength = std::stoul(value);
                }
            }
            if (request && bytes.size() >= bodyLength) {
                request->body = bytes.substr(0, bodyLength);
                return request;
            }
            // The 50 ms limit brings the loop back to check the stop flag while the peer is idle.
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return std::nullopt;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return std::nullopt;
    }

    std::string forwarded(const RawRequest& request) {
        if (upstream.empty())
            return rawAnswer(404, "");
        httplib::Client client(upstream);
        httplib::Request outgoing;
        outgoing.method = request.method;
        outgoing.path = request.target;
        // The client library sets these three itself, for its own connection to the upstream.
        for (const auto& [name, value] : request.headers) {
            const std::string key = lowered(name);
            if (key != "host" && key != "connection" && key != "content-length")
                outgoing.headers.emplace(name, value);
        }
        outgoing.body = request.body;
        const httplib::Result result = client.send(outgoing);
        // An upstream that cannot be reached, or breaks off, becomes a 502.
        return result ? relayed(*result) : rawAnswer(502, "");
    }

    void behave(int fd, const Misbehaviour& behaviour, const RawRequest& request) {
        switch (behaviour.kind) {
        case Misbehaviour::Kind::answer:
            sendAll(fd, behaviour.raw);
            ::shutdown(fd, SHUT_WR);
            break;
        case Misbehaviour::Kind::drip:
            for (const char byte : behaviour.raw) {
                // The pause comes before the first byte too: 100 bytes at 10 ms take at least a
                // second. A stop ends the answer midway.
                if (stopWithin(behaviour.pause))
                    return;
                sendAll(fd, std::string_view(&byte, 1));
            }
            break;
        case Misbehaviour::Kind::reset:
            sendAll(fd, behaviour.raw);
            resetNow(fd);
            break;
        case Misbehaviour::Kind::silence:
            // An hour is the ceiling; a stop ends the wait sooner.
            stopWithin(std::chrono::hours(1));
            break;
        case Misbehaviour::Kind::swallow:
            // The upstream has handled the request by the time the client sees the reset; its
            // answer is dropped.
            forwarded(request);
            resetNow(fd);
            break;
        }
    }

    /// The connection ends abruptly, without an answer.
    static void resetNow(int fd) {
        // Lingering switched on with a time of zero makes the later close() in serve() send RST
        // instead of an orderly end.
        const linger abrupt{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    }

    void serve(int fd) {
        if (const std::optional<RawRequest> request = readRequest(fd)) {
            std::optional<Misbehaviour> scripted;
            {
                // The script is copied under the lock and acted out after it, so a slow behaviour
                // does not block on() or other connections.
                std::lock_guard lock(mutex);
                if (const auto route = routes.find({request->method, request->path});
                    route != routes.end())
                    scripted = route->second;
                // Takes precedence over a script for the route.
                if (everywhere)
                    scripted = everywhere;
            }
            if (scripted)
                behave(fd, *scripted, *request);
            else
                sendAll(fd, forwarded(*request));
        }
        // Erasing and closing under one lock keeps the destructor from shutting down a number
        // already closed and perhaps given to another descriptor.
        std::lock_guard lock(mutex);
        open.erase(fd);
        ::close(fd);
    }

    void acceptLoop() {
        while (!stopping) {
            pollfd ready{listener, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            // Held until the handler is stored: its thread needs the same mutex to erase the
            // descriptor, so the insertion comes first.
            std::lock_guard lock(mutex);
            open.insert(fd);
            handlers.emplace_back([this, fd] { serve(fd); });
        }
    }
};

HostileService::HostileService(std::string upstream)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->upstream = std::move(upstream);
    m_impl->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the kernel picks a free one; getsockname() then writes it into this
    // structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_impl->listener < 0 ||
        ::bind(m_impl->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_impl->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(m_impl->listener, 16) != 0)
        throw std::runtime_error("The hostile service could not listen on a port");
    m_impl->port = ntohs(address.sin_port);
    m_impl->acceptor = std::thread([this] { m_impl->acceptLoop(); });
}

HostileService::~HostileService() {
    {
        // Setting the flag under the mutex means a handler in stopWithin() cannot check it, find
        // it unset and then miss the notification.
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
        // Wakes every handler blocked on its socket.
        for (const int fd : m_impl->open)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_impl->stopped.notify_all();
    // The acceptor goes first because it adds to the handlers; after that the list no longer
    // changes. The mutex is released by now, as each handler takes it to finish.
    m_impl->acceptor.join();
    for (std::thread& handler : m_impl->handlers)
        handler.join();
    ::close(m_impl->listener);
}

std::string HostileService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port);
}

void HostileService::on(const std::string& method, const std::string& path,
                        Misbehaviour behaviour) {
    // A request whose script was already looked up keeps its own copy.
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[{method, path}] = std::move(behaviour);
}

void HostileService::pass(const std::string& method, const std::string& path) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes.erase({method, path});
}

void HostileService::onEvery(Misbehaviour behaviour) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->everywhere = std::move(behaviour);
}

void HostileService::passEvery() {
    std::lock_guard lock(m_impl->mutex);
    // The scripted routes were kept all along and apply again.
    m_impl->everywhere.reset();
}

} // namespace brisklane::testing
