#include "transport/tls_context.h"

#include "transport/openssl_error.h"
#include "transport/own_certificate.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <string>

namespace brisklane::server::transport {

namespace {

// A key protected by a passphrase fails to load instead of waiting for one on the terminal.
int noPassphrase(char*, int, int, void*) {
    return 0;
}

/// Loads the certificate chain and its key into `ctx`; gives what went wrong, empty when nothing.
/// OpenSSL refuses a key that is not the certificate's.
std::string loadCertificate(SSL_CTX& ctx, const TlsFiles& files) {
    ERR_clear_error();
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_default_passwd_cb(&ctx, noPassphrase);
    const auto failed = [](const std::string& what, const std::string& file,
                           const std::string& advice) {
        return what + " (" + file + ") could not be loaded (" + openSslReason() + "); " + advice;
    };
    // The service's own pair is only ever replaced whole.
    const std::string remake = remakingOwnCertificate();
    if (SSL_CTX_use_certificate_chain_file(&ctx, files.certFile.c_str()) != 1)
        return files.own ? failed("The service's own certificate", files.certFile, remake)
                         : failed("TLS_CERT_FILE", files.certFile,
                                  "it must hold the service's certificate chain in PEM.");
    if (SSL_CTX_use_PrivateKey_file(&ctx, files.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        return files.own ? failed("The service's own key", files.keyFile, remake)
                         : failed("TLS_KEY_FILE", files.keyFile,
                                  "it must hold the certificate's private key in PEM, without a "
                                  "passphrase.");
    return {};
}

} // namespace

std::unique_ptr<boost::asio::ssl::context> makeTlsContext(const TlsFiles& files) {
    if (files.certFile.empty() != files.keyFile.empty())
        throw std::runtime_error("TLS_CERT_FILE and TLS_KEY_FILE must be set together: HTTPS "
                                 "needs both the certificate and its private key.");
    if (files.certFile.empty())
        return nullptr;
    auto context =
        std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
    if (const std::string problem = loadCertificate(*context->native_handle(), files);
        !problem.empty())
        throw std::runtime_error(problem);
    return context;
}

} // namespace brisklane::server::transport
