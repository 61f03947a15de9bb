#pragma once

#include "http/service.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>

namespace brisklane::testing {

/// A throwaway certificate authority and a service certificate that it signed, made with the
/// openssl command in a temporary folder.
class TestCertificates {
public:
    /// `subjectAltName` names whom the service certificate is for, as openssl writes it.
    explicit TestCertificates(const std::string& subjectAltName = "IP:127.0.0.1");

    /// The authority's certificate (PEM), for clients that should trust the service.
    std::filesystem::path caFile() const { return m_dir / "ca.pem"; }
    /// The service's certificate and key, as TLS_CERT_FILE and TLS_KEY_FILE name them.
    server::TlsFiles serviceFiles() const;

private:
    TempDir m_dir;
};

} // namespace brisklane::testing
