/*
 * Finds or makes the service's own certificate and key in a folder. The certificate file decides:
 * where it exists with its key, both paths are returned without reading the files; where it does
 * not, a new pair is made, even if a key lies there.
 */
#include "transport/own_certificate.h"

#include "transport/atomic_file.h"
#include "transport/host_identity.h"
#include "transport/self_signed_certificate.h"

#include <stdexcept>
#include <system_error>

namespace brisklane::server::transport {

namespace {

constexpr const char* kCertificateName = "tls-cert.pem";
constexpr const char* kKeyName = "tls-key.pem";

// The error code keeps this from throwing; a path that cannot be examined counts as absent.
bool existsAt(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

} // namespace

TlsFiles ownCertificateFiles(const std::filesystem::path& folder) {
    return {(folder / kCertificateName).string(), (folder / kKeyName).string(), true};
}

// The sentence says "there", so the message it joins must already have named the folder or its
// files.
std::string remakingOwnCertificate() {
    return std::string("delete ") + kCertificateName + " and " + kKeyName +
           " there to make a new certificate, which every till must then be shown again.";
}

OwnCertificate ownCertificate(const std::filesystem::path& folder) {
    const TlsFiles files = ownCertificateFiles(folder);
    if (existsAt(files.certFile)) {
        if (!existsAt(files.keyFile))
            throw std::runtime_error("The service's own certificate " + files.certFile +
                                     " has lost its key " + files.keyFile +
                                     ": put the key back, or " + remakingOwnCertificate());
        return {files, false};
    }
    // A folder that already exists is no error here, so only a real failure to make it throws.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("The folder " + folder.string() +
                                 " for the service's own certificate could not be made (" +
                                 error.message() + ").");
    // Runs before either file is written, so a failure to read the network addresses leaves no new
    // file behind.
    const CertificatePem made = makeSelfSignedCertificate(thisHostIdentity());
    writeFileAtomically(files.keyFile, made.privateKey);
    writeFileAtomically(files.certFile, made.certificate);
    return {files, true};
}

} // namespace brisklane::server::transport
