#pragma once

#include "transport/host_identity.h"

#include <string>

namespace brisklane::server::transport {

/// A private key and its certificate, both in PEM.
struct CertificatePem {
    std::string certificate;
    std::string privateKey;
};

/// A new ECDSA P-256 key and a self-signed X.509 v3 certificate for it: a random serial number,
/// valid from now for ten years, for serving TLS to the names and addresses of `identity`
/// (subjectAltName). Tills trust it by its fingerprint, as no authority signed it. Throws when
/// OpenSSL fails.
CertificatePem makeSelfSignedCertificate(const HostIdentity& identity);

} // namespace brisklane::server::transport
