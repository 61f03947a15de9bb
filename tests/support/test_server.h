#pragma once

#include "http/service.h"
#include "support/test_database.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisklane::testing {

/// What a test may set of the service's configuration; the rest is the test's own.
struct TestServerOptions {
    server::TlsFiles tls = {};
    server::sync::CloudSyncConfig cloudSync = {};
    server::sync::SyncReceiverConfig syncReceiver = {};
    int port = 0; // 0 picks a free one
};

/// The real service, in this process, on a free loopback port, with a fresh database of the run's
/// engine (TestDatabase) that is migrated before the service starts; over HTTPS when given a
/// certificate and key.
class TestServer {
public:
    TestServer();
    explicit TestServer(server::TlsFiles tls);
    explicit TestServer(TestServerOptions options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>", or https:// when served over TLS
    std::string baseUrl() const;
    /// The SQLite file (SQLite runs only).
    std::filesystem::path databasePath() const { return m_database.sqlitePath(); }
    /// As DATABASE_URL carries it.
    const std::string& databaseUrl() const { return m_database.url(); }
    const std::string& jwtSecret() const { return m_secret; }
    server::Service& service() const { return *m_service; }
    /// Lets the business's cloud copies in when sent with the key, as `sync-key add` would with
    /// a key of its own making.
    void acceptSyncKey(const std::string& businessId, const std::string& key) const;

private:
    TestDatabase m_database;
    std::string m_secret;
    std::unique_ptr<server::Service> m_service;
    struct Runner;
    std::unique_ptr<Runner> m_runner;
    int m_port = 0;
    bool m_https = false;
};

} // namespace brisklane::testing
