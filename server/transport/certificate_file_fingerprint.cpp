/*
 * Reads the first certificate of a PEM file with OpenSSL, takes the SHA-256 digest of its encoded
 * form and passes the raw digest bytes on to be grouped as text.
 */
#include "transport/certificate_file_fingerprint.h"

#include "common/certificate_fingerprint.h"
#include "transport/openssl_error.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace brisklane::server::transport {

std::string certificateFileFingerprint(const std::filesystem::path& path) {
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> file(BIO_new_file(path.c_str(), "r"),
                                                             BIO_free_all);
    // A file that does not open leaves the certificate null, so failing to open, to parse and to
    // digest all reach the one throw below, with OpenSSL's reason in it.
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        file ? PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!certificate || X509_digest(certificate.get(), EVP_sha256(), digest, &size) != 1)
        throw std::runtime_error("The certificate " + path.string() + " could not be read (" +
                                 openSslReason() + ").");
    return groupedFingerprint({reinterpret_cast<const char*>(digest), size});
}

} // namespace brisklane::server::transport
