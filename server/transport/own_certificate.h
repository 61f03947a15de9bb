#pragma once

#include "transport/tls_files.h"

#include <filesystem>
#include <string>

namespace brisklane::server::transport {

/// Where the service keeps the certificate and key it makes for itself: tls-cert.pem and
/// tls-key.pem in `folder`.
TlsFiles ownCertificateFiles(const std::filesystem::path& folder);

/// How an owner replaces the service's own certificate, for the messages about it.
std::string remakingOwnCertificate();

/// The service's own certificate in `folder`, and whether it was made just now.
struct OwnCertificate {
    TlsFiles files;
    bool made = false;
};

/// The service's own certificate in `folder`, as a previous start left it, so that the tills
/// that pinned it keep trusting it; made there (the folder too, if need be) when it has none: a
/// new key, and a certificate naming this computer's names and addresses. The certificate is
/// written last, so that a start that stopped halfway leaves no certificate and the next makes a
/// new pair. Throws when a certificate lies there without its key, or when the files cannot be
/// written.
OwnCertificate ownCertificate(const std::filesystem::path& folder);

} // namespace brisklane::server::transport
