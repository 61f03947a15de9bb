#pragma once

#include <string>

namespace brisklane::server {

/// The certificate chain and private key (PEM files) that HTTPS is served with; both empty
/// serves plain HTTP.
struct TlsFiles {
    std::string certFile;
    std::string keyFile;
    /// Made by the service in its data folder, not named by TLS_CERT_FILE and TLS_KEY_FILE.
    bool own = false;
};

} // namespace brisklane::server
