#include "http/service.h"

#include "auth/auth_service.h"
#include "db/database.h"
#include "db/engine.h"
#include "db/migrations.h"
#include "db/sole_service.h"
#include "http/access_guard.h"
#include "http/body_limits.h"
#include "http/error_response.h"
#include "http/listener.h"
#include "http/request_log.h"
#include "http/request_threads.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/network_printer.h"
#include "printers/receipt_sender.h"
#include "sync/cloud_sync.h"
#include "sync/sync_receiver.h"

#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <soci/error.h>
#include <stdexcept>
#include <sys/socket.h>

namespace brisklane::server {

namespace {

constexpr std::size_t kMinSecretLength = 32;
// A keep-alive connection holds its request thread for as long as it stays open, idle or not:
// the pool is sized to the connections of a business's tills, not to the cores. Requests take a
// database session in turn (a few suffice on SQLite); those beyond them wait for one.
constexpr std::size_t kRequestThreads = 128;
constexpr std::size_t kDatabaseSessions = 4;

const ServiceConfig& checked(const ServiceConfig& config) {
    if (config.jwtSecret.size() < kMinSecretLength)
        throw std::runtime_error("JWT_SECRET must be set to at least 32 characters.");
    return config;
}

// A till's cloud copy is its SQLite file; a shared PostgreSQL database is backed up with the
// database's own tools.
sync::CloudSyncConfig checkedCloudSync(const ServiceConfig& config) {
    if (!config.cloudSync.apiUrl.empty() && config.cloudSync.key.empty())
        throw std::runtime_error("CLOUD_SYNC_KEY must be set with CLOUD_API_URL.");
    if (!config.cloudSync.apiUrl.empty() &&
        db::engineOfUrl(config.databaseUrl) == db::Engine::Postgresql)
        throw std::runtime_error("CLOUD_API_URL sends copies of a till's own SQLite database; a "
                                 "shared PostgreSQL database is backed up with pg_dump.");
    return config.cloudSync;
}

// The received copies are kept beside an SQLite database unless told where.
sync::SyncReceiverConfig receiverConfig(const ServiceConfig& config) {
    auto receiver = config.syncReceiver;
    if (!receiver.key.empty() && receiver.storeDir.empty() &&
        db::engineOfUrl(config.databaseUrl) == db::Engine::Sqlite)
        receiver.storeDir =
            (db::sqlitePathFromUrl(config.databaseUrl).parent_path() / "cloud-copies").string();
    return receiver;
}

// Serving an old schema would fail request by request; refuse to start instead.
std::string migratedDatabase(const std::string& url) {
    db::requireCurrentSchema(url);
    return url;
}

// httplib listens with a queue of 5 connections: tills that connect together, as after a
// restart, would see the others dropped and retried a second or more later. Listening again on
// the bound socket lengthens the queue.
void lengthenListenQueue(socket_t sock) {
    if (::listen(sock, SOMAXCONN) != 0)
        throw std::runtime_error("Could not listen for connections.");
}

} // namespace

struct Service::Impl {
    ServiceConfig config;
    db::Database db;
    auth::AuthService auth;
    // Reads the database: declared after it, so it stops first.
    printers::ReceiptSender receipts;
    sync::CloudSync cloudSync;
    sync::SyncReceiver syncReceiver;
    http::AccessGuard guard;
    http::BodyLimits bodyLimits;
    std::unique_ptr<httplib::Server> http;
    socket_t listenSocket = INVALID_SOCKET;

    explicit Impl(const ServiceConfig& c)
        : config(checked(c))
        , db(migratedDatabase(c.databaseUrl), kDatabaseSessions)
        , auth(db, auth::TokenSigner(c.jwtSecret))
        , receipts(db, printers::kNetworkPrinterTimeLimit)
        , cloudSync(db, checkedCloudSync(c))
        , syncReceiver(receiverConfig(c))
        , guard(auth)
        , bodyLimits(guard, syncReceiver)
        , http(http::makeListener(config)) {
        db::claimSoleService(db);
    }
};

Service::Service(ServiceConfig config)
    : m_impl(std::make_unique<Impl>(config)) {
    // A client that goes away mid-answer must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    auto& http = *m_impl->http;
    http.new_task_queue = [] { return new http::RequestThreads(kRequestThreads); };
    http.set_payload_max_length(http::kMaxDatabaseFileBytes);
    http.set_keep_alive_max_count(1000);
    http.set_tcp_nodelay(true);
    // Only SO_REUSEADDR: httplib's default also sets SO_REUSEPORT, which would let a second
    // service bind the same port beside this one instead of failing.
    http.set_socket_options([&impl = *m_impl](socket_t sock) {
        impl.listenSocket = sock;
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            http::renderDefaultError(response);
    });
    http.set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                  std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const soci::soci_error& e) {
            // Only the database's own message: SOCI's full text repeats the bound values.
            std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(),
                         e.get_error_message().c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(),
                         e.what());
        } catch (...) {
            std::fprintf(stderr, "%s %s failed\n", request.method.c_str(), request.path.c_str());
        }
        response.status = 500;
        http::renderDefaultError(response);
    });
    http::installRequestLog(http, [&limits = m_impl->bodyLimits](const httplib::Request& request,
                                                                 httplib::Response& response) {
        return limits.refuseBeforeReading(request, response);
    });

    http::Router router(http, m_impl->guard);
    const http::RouteDeps deps{m_impl->db, m_impl->auth, m_impl->receipts, m_impl->cloudSync,
                               m_impl->syncReceiver};
    http::registerAllRoutes(router, deps);
}

Service::~Service() = default;

int Service::bind() {
    auto& c = m_impl->config;
    if (c.port == 0) {
        const int port = m_impl->http->bind_to_any_port(c.host);
        if (port <= 0)
            throw std::runtime_error("Could not listen on " + c.host);
        c.port = port;
    } else if (!m_impl->http->bind_to_port(c.host, c.port)) {
        throw std::runtime_error("Could not listen on " + c.host + ":" + std::to_string(c.port));
    }
    lengthenListenQueue(m_impl->listenSocket);
    return c.port;
}

void Service::run() {
    m_impl->http->listen_after_bind();
}

void Service::stop() {
    m_impl->http->stop();
}

bool Service::isRunning() const {
    return m_impl->http->is_running();
}

auth::AuthService& Service::auth() {
    return m_impl->auth;
}

} // namespace brisklane::server
