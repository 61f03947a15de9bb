#include "transport/http_server.h"

#include "transport/connection.h"
#include "transport/tls_context.h"

#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace brisklane::server::transport {

namespace {

// Each open connection is a descriptor: the soft limit that a process starts with (often 1,024)
// would refuse connections long before the server's own caps do.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// An IPv4 client reached through an IPv6 socket is counted and shown by its IPv4 address.
std::string addressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace

struct HttpServer::Impl {
    Impl(const TlsFiles& tls, ServerLimits l, ServerHooks h)
        : limits(l)
        , hooks(std::move(h))
        , tlsContext(makeTlsContext(tls))
        , bodyMemory(limits.bodyMemoryBytes, limits.bodyMemoryPerAddress)
        , connections(limits.maxConnections, limits.maxConnectionsPerAddress)
        , registry([this] {
            if (running)
                network.stop();
        })
        , threads(limits.requestThreads)
        , parts{routes, limits, hooks, threads, bodyMemory, registry, stopping} {}

    void accept() {
        acceptor.async_accept(asio::make_strand(network),
                              [this](beast::error_code ec, tcp::socket socket) {
                                  if (ec == asio::error::operation_aborted || stopping)
                                      return;
                                  if (ec) {
                                      // Out of descriptors, say: try again in a moment.
                                      retry.expires_after(std::chrono::milliseconds(50));
                                      retry.async_wait([this](beast::error_code) { accept(); });
                                      return;
                                  }
                                  welcome(std::move(socket));
                                  accept();
                              });
    }

    void welcome(tcp::socket socket) {
        beast::error_code ec;
        const auto remote = socket.remote_endpoint(ec);
        const auto local = socket.local_endpoint(ec);
        if (ec)
            return;
        Peer peer{addressText(remote.address()), remote.port(), addressText(local.address()),
                  local.port()};
        auto place = connections.take(peer.address, 1);
        if (!place)
            return;
        socket.set_option(tcp::no_delay(true), ec);
        if (tlsContext)
            std::make_shared<Connection<TlsStream>>(TlsStream(std::move(socket), *tlsContext),
                                                    parts, std::move(place), std::move(peer))
                ->start();
        else
            std::make_shared<Connection<PlainStream>>(PlainStream(std::move(socket)), parts,
                                                      std::move(place), std::move(peer))
                ->start();
    }

    ServerLimits limits;
    ServerHooks hooks;
    RouteTable routes;
    std::unique_ptr<asio::ssl::context> tlsContext;
    AddressShares bodyMemory;
    AddressShares connections;
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    ConnectionRegistry registry;
    // After the registry: a job still waiting holds its connection, which leaves the registry.
    RequestThreads threads;
    ServerParts parts;
    // Declared last, so that it goes first: the connections it still holds leave the registry.
    asio::io_context network;
    tcp::acceptor acceptor{network};
    asio::steady_timer retry{network};
};

HttpServer::HttpServer(const TlsFiles& tls, ServerLimits limits, ServerHooks hooks)
    : m_impl(std::make_unique<Impl>(tls, limits, std::move(hooks))) {}

HttpServer::~HttpServer() = default;

RouteTable& HttpServer::routes() {
    return m_impl->routes;
}

int HttpServer::bind(const std::string& host, int port) {
    raiseDescriptorLimit();
    beast::error_code ec;
    tcp::resolver resolver(m_impl->network);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || found.empty())
        throw std::runtime_error("Could not listen on " + host);
    const tcp::endpoint endpoint = found.begin()->endpoint();
    auto& acceptor = m_impl->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR: a second service must fail to bind the port, not share it.
    if (!ec)
        acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        acceptor.bind(endpoint, ec);
    // Tills that connect together, as after a restart, all find a place in the queue.
    if (!ec)
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("Could not listen on " + host + ":" + std::to_string(port));
    return acceptor.local_endpoint().port();
}

void HttpServer::run() {
    Impl& impl = *m_impl;
    if (impl.stopping)
        return;
    impl.accept();
    impl.running = true;
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < impl.limits.networkThreads; ++i)
        others.emplace_back([&impl] { impl.network.run(); });
    impl.network.run();
    for (auto& thread : others)
        thread.join();
    impl.threads.shutdown();
    impl.running = false;
}

void HttpServer::stop() {
    Impl& impl = *m_impl;
    if (impl.stopping.exchange(true))
        return;
    asio::post(impl.network, [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
        impl.retry.cancel();
        if (impl.registry.stop())
            impl.network.stop();
    });
}

bool HttpServer::isRunning() const {
    return m_impl->running;
}

} // namespace brisklane::server::transport
