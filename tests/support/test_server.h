#pragma once

#include "support/test_database.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisklane::server {
class Service;
}

namespace brisklane::testing {

/// The real service, in this process, on a free loopback port, with a fresh database of the run's
/// engine (TestDatabase) that is migrated before the service starts.
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    /// The SQLite file (SQLite runs only).
    std::filesystem::path databasePath() const { return m_database.sqlitePath(); }
    /// As DATABASE_URL carries it.
    const std::string& databaseUrl() const { return m_database.url(); }
    const std::string& jwtSecret() const { return m_secret; }

private:
    TestDatabase m_database;
    std::string m_secret;
    std::unique_ptr<server::Service> m_service;
    struct Runner;
    std::unique_ptr<Runner> m_runner;
    int m_port = 0;
};

} // namespace brisklane::testing
