/*
 * Runs the service on a background thread against a database of its own. Construction goes in a
 * fixed order: migrate, create the service, bind, run, then wait until it reports running, so a
 * test can connect as soon as the constructor returns. Destruction stops the service before
 * joining its thread, and the database, declared first, is destroyed last.
 */
#include "support/test_server.h"

#include "db/database.h"
#include "db/migrations.h"
#include "http/service.h"
#include "sync/sync_keys.h"

#include <chrono>
#include <random>
#include <soci/soci.h>
#include <thread>

namespace brisklane::testing {

struct TestServer::Runner {
    std::thread thread;
};

namespace {

std::string randomSecret() {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device rd;
    std::string s(64, ' ');
    // The alphabet has exactly 64 characters, so the remainder is always a valid index and favours
    // none of them.
    for (auto& c : s)
        c = alphabet[rd() % 64];
    return s;
}

} // namespace

TestServer::TestServer()
    : TestServer(server::TlsFiles{}) {}

TestServer::TestServer(server::TlsFiles tls)
    : TestServer(TestServerOptions{.tls = std::move(tls)}) {}

// m_https is read from the options here, before the body moves the TLS files out of them.
TestServer::TestServer(TestServerOptions options)
    : m_secret(randomSecret())
    , m_runner(std::make_unique<Runner>())
    , m_https(!options.tls.certFile.empty()) {
    server::ServiceConfig config;
    config.host = "127.0.0.1";
    config.port = options.port;
    config.databaseUrl = databaseUrl();
    config.jwtSecret = m_secret;
    config.tls = std::move(options.tls);
    config.cloudSync = std::move(options.cloudSync);
    config.syncReceiver = std::move(options.syncReceiver);
    server::db::migrateDeploy(config.databaseUrl);
    m_service = std::make_unique<server::Service>(config);
    // Gives the port in use, which baseUrl needs when the options left it at 0.
    m_port = m_service->bind();
    m_runner->thread = std::thread([this] { m_service->run(); });
    while (!m_service->isRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
    m_service->stop();
    m_runner->thread.join();
}

// Opens a database session just for this call, so it doesn't go through the running service.
void TestServer::acceptSyncKey(const std::string& businessId, const std::string& key) const {
    server::sync::keepSyncKey(*server::db::openSession(databaseUrl()), businessId, key);
}

std::string TestServer::baseUrl() const {
    return (m_https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port);
}

} // namespace brisklane::testing
