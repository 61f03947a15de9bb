/*
 * Issues certificates with three openssl commands that hand files to one another in the temporary
 * folder. First comes a self-signed authority, then a service key with its signing request, then
 * the signed service certificate. The order matters, because the last command reads what the first
 * two wrote.
 */
#include "support/test_certificates.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brisklane::testing {

namespace {

/// Runs openssl with `args` in `dir`; its messages go to openssl.log there, and into the error.
void openssl(const TempDir& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.path().string() + "' && openssl " + args + " >>openssl.log 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::ostringstream log;
        // The log is appended to, so the error also carries the output of earlier commands in this
        // folder.
        log << std::ifstream(dir / "openssl.log").rdbuf();
        throw std::runtime_error("openssl " + args + " failed: " + log.str());
    }
}

} // namespace

TestCertificates::TestCertificates(const std::string& subjectAltName) {
    // -noenc leaves the keys without a passphrase, so no command stops to ask for one.
    const std::string newKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -noenc";
    openssl(m_dir, "req -x509 " + newKey +
                       " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Brisklane test CA'");
    openssl(m_dir, "req " + newKey +
                       " -keyout service.key -out service.csr -subj '/CN=Brisklane test service'"
                       " -addext 'subjectAltName=" +
                       subjectAltName + "'");
    // Without -copy_extensions the subjectAltName in the request would not reach the certificate.
    openssl(m_dir, "x509 -req -in service.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2"
                   " -copy_extensions copy -out service.pem");
}

server::TlsFiles TestCertificates::serviceFiles() const {
    return {(m_dir / "service.pem").string(), (m_dir / "service.key").string()};
}

} // namespace brisklane::testing
