#pragma once

#include "sync/sync_config.h"
#include "transport/tls_files.h"

#include <memory>
#include <string>

namespace brisklane::server {

namespace auth {
class AuthService;
}

namespace db {
class LeaseWaits;
}

/// What the service needs to run: where to listen, which database, which signing key, and cloud
/// sync both ways.
struct ServiceConfig {
    std::string host = "127.0.0.1";
    int port = 4100; // 0 picks a free port
    std::string databaseUrl;
    std::string jwtSecret;
    /// Named by TLS_CERT_FILE and TLS_KEY_FILE. Beyond loopback without them, the service serves
    /// HTTPS with a certificate of its own, kept in its data folder (db::dataFolder of dataDir).
    TlsFiles tls;
    std::string dataDir;
    /// Beyond loopback, plain HTTP instead of a certificate of its own (ALLOW_PLAIN_HTTP=1).
    bool allowPlainHttp = false;
    sync::CloudSyncConfig cloudSync;
    sync::SyncReceiverConfig syncReceiver;
};

/// The HTTP(S) service: binds, serves until stopped. Used by `serve` and by in-process tests.
class Service {
public:
    explicit Service(ServiceConfig config);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// Binds the listening socket; gives the bound port (useful with port 0). Throws on failure.
    int bind();
    /// Serves requests on the calling thread until stop() is called.
    void run();
    /// Stops accepting requests and lets in-flight ones finish; safe from any thread.
    void stop();
    bool isRunning() const;
    /// The certificate and key it serves HTTPS with; both empty when it serves plain HTTP.
    const TlsFiles& tls() const;
    /// The sign-in service, which keeps the signed-in accounts: a write made outside the routes
    /// that changes an account tells it through accountChanged().
    auth::AuthService& auth();
    /// How long requests waited for a database session, for the figures of a load.
    const db::LeaseWaits& leaseWaits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace brisklane::server
