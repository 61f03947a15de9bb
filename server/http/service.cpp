#include "http/service.h"

#include "activity/log_sealer.h"
#include "auth/auth_service.h"
#include "db/data_folder.h"
#include "db/database.h"
#include "db/engine.h"
#include "db/migrations.h"
#include "db/sole_service.h"
#include "http/access_guard.h"
#include "http/body_limits.h"
#include "http/error_response.h"
#include "http/request_log.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/network_printer.h"
#include "printers/receipt_sender.h"
#include "settings/settings_store.h"
#include "sync/cloud_sync.h"
#include "sync/sync_receiver.h"
#include "transport/http_server.h"
#include "transport/own_certificate.h"

#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <optional>
#include <soci/error.h>
#include <stdexcept>

namespace brisklane::server {

namespace {

constexpr std::size_t kMinSecretLength = 32;
// Requests take a database session in turn; those beyond them wait for one. On SQLite a few
// readers suffice (writers have a session of their own). On PostgreSQL writers lease from the
// pool too and hold their session for a transaction's round trips, so 32 tills selling queued
// for four; the server runs each session in a process of its own, and sixteen keep a machine's
// cores busy without crowding its connection limit.
std::size_t databaseSessions(const std::string& url) {
    return db::engineOfUrl(url) == db::Engine::Postgresql ? 16 : 4;
}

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

// Serving an old schema would fail request by request; refuse to start instead.
std::string migratedDatabase(const std::string& url) {
    db::requireCurrentSchema(url);
    return url;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

// Beyond this computer the service serves HTTPS: with the files it is given, else with a
// certificate of its own. Plain HTTP there only when asked for, and never without saying what it
// gives away. On loopback the till's own service stays plain unless given files.
TlsFiles servedTls(const ServiceConfig& config) {
    if (!config.tls.certFile.empty() || !config.tls.keyFile.empty() || isLoopback(config.host))
        return config.tls;
    if (config.allowPlainHttp) {
        std::fprintf(stderr,
                     "warning: listening on %s over plain HTTP: passwords and sign-in tokens "
                     "travel in the clear; set TLS_CERT_FILE and TLS_KEY_FILE to serve HTTPS.\n",
                     config.host.c_str());
        return {};
    }
    const auto own = transport::ownCertificate(db::dataFolder(config.dataDir, config.databaseUrl));
    if (own.made)
        std::printf("Made a certificate of its own for HTTPS: %s\n", own.files.certFile.c_str());
    return own.files;
}

void logFailure(const httplib::Request& request, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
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
}

transport::ServerHooks serverHooks() {
    return {
        .refuse = http::renderError,
        .failed =
            [](const httplib::Request& request, httplib::Response& response,
               std::exception_ptr failure) {
                logFailure(request, failure);
                response = httplib::Response();
                http::renderError(response, 500, "Something went wrong in the service. Try again.");
            },
        .answered = http::logRequest,
    };
}

} // namespace

struct Service::Impl {
    ServiceConfig config;
    db::Database db;
    auth::AuthService auth;
    settings::SettingsStore settings;
    // Reads the database: declared after it, so it stops first.
    printers::ReceiptSender receipts;
    sync::CloudSync cloudSync;
    sync::SyncReceiver syncReceiver;
    http::AccessGuard guard;
    http::BodyLimits bodyLimits;
    TlsFiles tls;
    // Seals the log once the service holds the database; stops after the requests have.
    std::optional<activity::LogSealer> sealer;
    transport::HttpServer http;

    explicit Impl(const ServiceConfig& c)
        : config(checked(c))
        , db(migratedDatabase(c.databaseUrl), databaseSessions(c.databaseUrl))
        , auth(db, auth::TokenSigner(c.jwtSecret))
        , settings(db)
        , receipts(db, printers::kNetworkPrinterTimeLimit)
        , cloudSync(db, settings, checkedCloudSync(c))
        , syncReceiver(db, c.syncReceiver)
        , guard(auth)
        , bodyLimits(guard, syncReceiver)
        , tls(servedTls(config))
        , http(tls, transport::ServerLimits{}, serverHooks()) {
        db::claimSoleService(db);
        sealer.emplace(db);
    }
};

Service::Service(ServiceConfig config)
    : m_impl(std::make_unique<Impl>(config)) {
    // A client that goes away mid-answer must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    http::Router router(m_impl->http.routes(), m_impl->guard, m_impl->bodyLimits);
    const http::RouteDeps deps{m_impl->db,        m_impl->auth,         m_impl->receipts,
                               m_impl->cloudSync, m_impl->syncReceiver, m_impl->settings};
    http::registerAllRoutes(router, deps);
}

Service::~Service() = default;

int Service::bind() {
    auto& c = m_impl->config;
    c.port = m_impl->http.bind(c.host, c.port);
    return c.port;
}

void Service::run() {
    m_impl->http.run();
}

void Service::stop() {
    m_impl->http.stop();
}

bool Service::isRunning() const {
    return m_impl->http.isRunning();
}

const TlsFiles& Service::tls() const {
    return m_impl->tls;
}

auth::AuthService& Service::auth() {
    return m_impl->auth;
}

const db::LeaseWaits& Service::leaseWaits() const {
    return m_impl->db.leaseWaits();
}

} // namespace brisklane::server
