#pragma once

#include "support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisklane::server {
class Service;
}

namespace brisklane::testing {

/// The real service, in this process, on a free loopback port, with a fresh temporary database
/// that is migrated before the service starts.
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    std::filesystem::path databasePath() const { return m_dir / "brisklane.db"; }
    /// "file:" + the database path, as DATABASE_URL carries it.
    std::string databaseUrl() const;
    const std::string& jwtSecret() const { return m_secret; }
    server::Service& service() const { return *m_service; }

private:
    TempDir m_dir;
    std::string m_secret;
    std::unique_ptr<server::Service> m_service;
    struct Runner;
    std::unique_ptr<Runner> m_runner;
    int m_port = 0;
};

} // namespace brisklane::testing
