#pragma once

#include "transport/route_table.h"
#include "transport/tls_files.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace brisklane::server::transport {

/// What one client may cost the service: time limits for each part of a request and for its
/// answer, connections, and the memory that bodies from anyone take turns with.
struct ServerLimits {
    std::chrono::seconds handshakeTime{10};
    /// From a connection's first byte (or the end of its last answer) to its request's blank line.
    std::chrono::seconds headTime{10};
    /// How long a kept-alive connection may stay idle before its next request begins.
    std::chrono::seconds idleTime{5};
    /// A body, or an answer, gets the head's time and one second for each of these many bytes.
    std::size_t minBytesPerSecond = 64 * 1024;
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxConnections = 8192;
    std::size_t maxConnectionsPerAddress = 256;
    /// Bodies from callers who have not shown who they are, all at once and from one address;
    /// bodies up to smallBodyBytes do not count.
    std::size_t bodyMemoryBytes = 256u * 1024 * 1024;
    std::size_t bodyMemoryPerAddress = 64u * 1024 * 1024;
    std::size_t smallBodyBytes = 64 * 1024;
    std::size_t requestsPerConnection = 1000;
    std::size_t networkThreads = 2;
    std::size_t requestThreads = 128;
};

/// What the server tells the layer above.
struct ServerHooks {
    /// Writes a refusal the server makes itself (a malformed request, no such route, a body too
    /// large or of a kind it cannot read): the status and a sentence a cashier can read.
    std::function<void(httplib::Response&, int status, const std::string& sentence)> refuse;
    /// A handler threw: log it and write the answer.
    std::function<void(const httplib::Request&, httplib::Response&, std::exception_ptr)> failed;
    /// One request answered, and how long it took from its blank line to its answer.
    std::function<void(const httplib::Request&, const httplib::Response&,
                       std::chrono::steady_clock::duration)>
        answered;
};

/// The service's HTTP/1.1 server, plain or over TLS. Network threads read every request whole,
/// within its time limits, before a request thread runs its route; so an idle, slow or oversized
/// client holds a connection's memory, never a request thread.
class HttpServer {
public:
    /// HTTPS when tls names files; throws a readable error when they do not load.
    HttpServer(const TlsFiles& tls, ServerLimits limits, ServerHooks hooks);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    RouteTable& routes();

    /// Binds the listening socket (port 0 picks a free one); gives the bound port. Throws on
    /// failure.
    int bind(const std::string& host, int port);
    /// Serves on the calling thread (and the other network threads) until stop().
    void run();
    /// Stops accepting, lets the requests under way be answered, then ends run(); from any
    /// thread.
    void stop();
    bool isRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace brisklane::server::transport
