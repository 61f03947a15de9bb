/*
 * Builds a key and a certificate signed with that same key, entirely in memory, and gives both
 * back as PEM text. makeSelfSignedCertificate fills in the certificate field by field through the
 * helpers above it and signs it last. Each OpenSSL result goes through require, which turns a
 * failure into an exception, while the smart pointers free whatever was made up to then.
 */
#include "transport/self_signed_certificate.h"

#include "transport/openssl_error.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace brisklane::server::transport {

namespace {

constexpr int kValidDays = 3652; // ten years
// 16 bytes are 128 bits, of which setRandomSerial clears one: 127 random bits remain.
constexpr int kSerialBytes = 16;

// The free function is a template argument, so the deleter holds no data and needs no argument
// when a pointer is made.
template <typename T, void (*Free)(T*)> struct OpenSslFree {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)> using OpenSslPtr = std::unique_ptr<T, OpenSslFree<T, Free>>;

using KeyPtr = OpenSslPtr<EVP_PKEY, EVP_PKEY_free>;
using CertificatePtr = OpenSslPtr<X509, X509_free>;
using BioPtr = OpenSslPtr<BIO, BIO_free_all>;
using NamesPtr = OpenSslPtr<GENERAL_NAMES, GENERAL_NAMES_free>;
using BignumPtr = OpenSslPtr<BIGNUM, BN_free>;
using StringPtr = OpenSslPtr<ASN1_STRING, ASN1_STRING_free>;
using NamePtr = OpenSslPtr<GENERAL_NAME, GENERAL_NAME_free>;

// `step` goes into the message, to tell which call failed.
void require(bool done, const char* step) {
    if (!done)
        throw std::runtime_error(std::string("Could not make the service's own certificate (") +
                                 step + ": " + openSslReason() + ").");
}

// Positive, and large enough that no two certificates made anywhere share one.
void setRandomSerial(X509& certificate) {
    unsigned char bytes[kSerialBytes];
    require(RAND_bytes(bytes, sizeof bytes) == 1, "random serial number");
    // The bytes are read with the highest first, so 0xff here becomes 0x7f. With the top bit
    // clear, the encoded integer needs no extra zero byte in front to stay positive.
    bytes[0] &= 0x7f;
    const BignumPtr serial(BN_bin2bn(bytes, sizeof bytes, nullptr));
    require(serial && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(&certificate)),
            "serial number");
}

// Ownership moves in two steps: `name` takes over the value, then the list takes over `name`. Each
// pointer is released only once its new owner has it, so a failed push still frees the name
// together with its value.
void addName(GENERAL_NAMES& names, int type, StringPtr value) {
    NamePtr name(GENERAL_NAME_new());
    require(name && value, "subject alternative name");
    GENERAL_NAME_set0_value(name.get(), type, value.release());
    require(sk_GENERAL_NAME_push(&names, name.get()) > 0, "subject alternative name");
    name.release();
}

// Built from values, not from a configuration text, so that no host name can read as syntax.
void addSubjectAltNames(X509& certificate, const HostIdentity& identity) {
    const NamesPtr names(sk_GENERAL_NAME_new_null());
    require(names != nullptr, "subject alternative names");
    for (const auto& dns : identity.names) {
        StringPtr text(ASN1_IA5STRING_new());
        require(text && ASN1_STRING_set(text.get(), dns.data(), static_cast<int>(dns.size())),
                "host name");
        addName(*names, GEN_DNS, std::move(text));
    }
    // The text becomes the address's raw bytes, 4 for IPv4 and 16 for IPv6. Text that is not an
    // address gives null, which addName turns into an exception.
    for (const auto& address : identity.addresses)
        addName(*names, GEN_IPADD, StringPtr(a2i_IPADDRESS(address.c_str())));
    // The list is encoded into the certificate, so `names` still owns it and frees it. The 0 marks
    // the extension as not critical.
    require(X509_add1_ext_i2d(&certificate, NID_subject_alt_name, names.get(), 0,
                              X509V3_ADD_DEFAULT) == 1,
            "subject alternative names");
}

// A server's certificate only: it signs nothing else.
void addUsage(X509& certificate) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Subject and issuer are the same certificate. The "hash" value below is computed from its
    // public key, which must therefore be set before this runs.
    X509V3_set_ctx(&context, &certificate, &certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:FALSE"},
                                     {NID_key_usage, "critical,digitalSignature"},
                                     {NID_ext_key_usage, "serverAuth"},
                                     {NID_subject_key_identifier, "hash"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        require(extension != nullptr, "certificate extension");
        const int added = X509_add_ext(&certificate, extension, -1);
        // The certificate holds a copy, so this one is freed before the check, which may throw.
        X509_EXTENSION_free(extension);
        require(added == 1, "certificate extension");
    }
}

template <typename Write> std::string pem(Write write) {
    const BioPtr bio(BIO_new(BIO_s_mem()));
    require(bio && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    // `data` points into the BIO's own buffer; the string copies it before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace

CertificatePem makeSelfSignedCertificate(const HostIdentity& identity) {
    const KeyPtr key(EVP_EC_gen("P-256"));
    require(key != nullptr, "P-256 key");
    const CertificatePtr certificate(X509_new());
    require(certificate && X509_set_version(certificate.get(), X509_VERSION_3) == 1, "version");
    setRandomSerial(*certificate);
    require(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) &&
                X509_time_adj_ex(X509_getm_notAfter(certificate.get()), kValidDays, 0, nullptr),
            "validity");
    // The certificate owns this name, so it is not freed here. The issuer is copied from it, which
    // is why the common name goes in first.
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    require(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                       reinterpret_cast<const unsigned char*>("Brisklane service"),
                                       -1, -1, 0) == 1 &&
                X509_set_issuer_name(certificate.get(), subject) == 1 &&
                X509_set_pubkey(certificate.get(), key.get()) == 1,
            "subject");
    addSubjectAltNames(*certificate, identity);
    addUsage(*certificate);
    // The signature covers everything set above, so nothing may change after it. Success returns
    // the signature's length, hence the test for more than 0.
    require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");
    return {
        pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }),
        pem([&](BIO* bio) {
            // No cipher is given, so the key is written without a passphrase, as loadCertificate
            // needs it.
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }),
    };
}

} // namespace brisklane::server::transport
