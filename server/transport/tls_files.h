#pragma once

#include <string>

namespace brisklane::server {

/// The certificate chain and private key (PEM files) that HTTPS is served with; both empty
/// serves plain HTTP.
struct TlsFiles {
    std::string certFile;
    std::string keyFile;
};

} // namespace brisklane::server
