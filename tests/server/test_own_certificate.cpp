// The certificate the service makes for itself when it listens beyond loopback without
// TLS_CERT_FILE and TLS_KEY_FILE: made once in its data folder, its key the owner's alone, naming
// this computer, kept across restarts, never silently replaced, and shown by the fingerprint that
// `serve` prints at start and `brisklane-server fingerprint` prints again.

#include "common/certificate_fingerprint.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_certificates.h"
#include "support/test_database.h"
#include "support/test_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// Runs the server program as a process of its own and compares three views of one certificate: the
// file on disk, the fingerprint in the program's output and the certificate presented in a TLS
// handshake. SharedService holds what a test keeps between runs: a temporary folder, a migrated
// database and a port, so a second start meets the files that the first one left. The tests add or
// remove those files, or change the settings, and then watch whether the next run makes, keeps or
// refuses a certificate.
const std::string kSecret(40, 's');
const std::string kFingerprintLine = "Certificate fingerprint (SHA-256): ";

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

// Hashes the certificate's DER form with SHA-256, which fills 32 bytes of the buffer, and formats
// them with the program's own groupedFingerprint, so the result can be compared with printed
// output character by character.
std::string fingerprintOf(X509& certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    X509_digest(&certificate, EVP_sha256(), digest, &size);
    return groupedFingerprint({reinterpret_cast<const char*>(digest), size});
}

/// The fingerprint of the certificate presented in a TLS handshake with the service on `port`;
/// empty when there was no handshake.
std::string servedFingerprint(int port) {
    // The context keeps OpenSSL's client default of not verifying the peer, so a handshake with a
    // self-signed certificate still completes and the certificate can be read.
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> connection(
        BIO_new_ssl_connect(context.get()), BIO_free_all);
    BIO_set_conn_hostname(connection.get(), ("127.0.0.1:" + std::to_string(port)).c_str());
    if (BIO_do_handshake(connection.get()) != 1)
        return {};
    SSL* ssl = nullptr;
    BIO_get_ssl(connection.get(), &ssl);
    // SSL_get1_peer_certificate hands over a reference of its own, which X509Ptr must free; the
    // SSL object still belongs to the connection's BIO and must not be freed here.
    const X509Ptr peer(SSL_get1_peer_certificate(ssl), X509_free);
    return peer ? fingerprintOf(*peer) : "";
}

// Gives null when the file cannot be opened or holds no PEM certificate, so a test must check the
// result before using it.
X509Ptr readCertificate(const std::filesystem::path& file) {
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> bio(BIO_new_file(file.c_str(), "r"),
                                                            BIO_free_all);
    return X509Ptr(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr,
                   X509_free);
}

// A file that cannot be opened gives an empty text rather than an error.
std::string fileText(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

/// The fingerprint a line of the output gives, empty when none does.
std::string printedFingerprint(const std::string& output) {
    const auto at = output.find(kFingerprintLine);
    if (at == std::string::npos)
        return {};
    const auto start = at + kFingerprintLine.size();
    // When no line break follows, find gives npos and the count becomes huge; substr then stops at
    // the end of the output, so an unfinished last line is still read.
    return output.substr(start, output.find('\n', start) - start);
}

/// What a start printed, and the fingerprint of the certificate it presented meanwhile.
struct Served {
    std::string output;
    std::string presented;
};

/// A service of the run's engine listening on every address: its database and the folder where
/// it keeps its own files (the SQLite file's folder, or DATA_DIR beside a PostgreSQL database).
struct SharedService {
    TempDir dir;
    TestDatabase db;
    // Chosen once for each service, so that every run of the program in a test listens on the same
    // port and servedFingerprint knows where to connect.
    int port = freePort();

    // Migrates the database before any test uses it. A constructor cannot use ASSERT, so a failed
    // migration is reported with its output and the test goes on.
    SharedService() {
        ServerProcess migrate({"migrate", "deploy"}, {"DATABASE_URL=" + db.url()},
                              dir / "migrate.log");
        EXPECT_EQ(migrate.wait(), 0) << migrate.output();
    }
    // On SQLite the folder follows from the database's path and no setting is needed; on
    // PostgreSQL env() passes this same path as DATA_DIR, so both must keep using this method.
    std::filesystem::path dataFolder() const {
        return db.isPostgresql() ? dir / "data" : db.sqlitePath().parent_path();
    }
    std::filesystem::path certFile() const { return dataFolder() / "tls-cert.pem"; }
    std::filesystem::path keyFile() const { return dataFolder() / "tls-key.pem"; }
    /// The service's settings: those in `more` first, so that they win over the defaults.
    std::vector<std::string> env(std::vector<std::string> more = {}) const {
        more.insert(more.end(), {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret,
                                 "HOST=0.0.0.0", "PORT=" + std::to_string(port)});
        if (db.isPostgresql())
            more.push_back("DATA_DIR=" + dataFolder().string());
        return more;
    }
    /// Runs `brisklane-server ARGS` to its end.
    std::pair<int, std::string> run(const std::vector<std::string>& args,
                                    const std::vector<std::string>& more = {}) const {
        ServerProcess process(args, env(more), dir / "run.log");
        // Waits first, so that the output read afterwards is complete. A command that does not end
        // by itself would block here, so `serve` is run this way only where its start is expected
        // to fail.
        const int exitCode = process.wait();
        return {exitCode, process.output()};
    }
    /// Serves until it has printed where it listens, then stops it.
    Served serveOnce(const std::vector<std::string>& more = {}) const {
        ServerProcess process({"serve"}, env(more), dir / "serve.log");
        // Looks at the output every 20 ms for at most 60 seconds. The words of a refused start end
        // the wait as well, so such a failure shows at once instead of after the whole minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (process.output().find("listening on") == std::string::npos &&
               process.output().find("cannot start") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The handshake has to come before SIGTERM, while the service still listens. Over plain
        // HTTP it fails and `presented` stays empty.
        const std::string served = servedFingerprint(port);
        kill(process.pid(), SIGTERM);
        process.wait();
        // The output is read again after the process has ended, so it also holds what was printed
        // after the listening line.
        return {process.output(), served};
    }
};

// The IPv4 and IPv6 addresses of this computer's interfaces as text, without the zone of a
// link-local address; empty when they cannot be listed.
std::vector<std::string> interfaceAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return addresses;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        char text[INET6_ADDRSTRLEN] = {};
        // An interface may have no address at all, and some entries are of other families; `text`
        // then stays empty and the entry is passed over below.
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text,
                      sizeof text);
        else if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr,
                      text, sizeof text);
        if (*text)
            addresses.emplace_back(text);
    }
    freeifaddrs(interfaces);
    return addresses;
}

} // namespace

TEST(OwnCertificate, IsMadeOnceNamingThisComputerAndItsFingerprintIsPrintedAndServed) {
    const SharedService service;
    // Asking for the fingerprint before the first start must fail without making a certificate;
    // the start below still has to report that it made one.
    const auto none = service.run({"fingerprint"});
    EXPECT_EQ(none.first, 1);
    EXPECT_NE(none.second.find("there is no certificate yet"), std::string::npos) << none.second;

    const Served first = service.serveOnce();
    EXPECT_NE(first.output.find("Made a certificate of its own for HTTPS: " +
                                service.certFile().string()),
              std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find("listening on https://0.0.0.0:"), std::string::npos)
        << first.output;
    const std::string fingerprint = printedFingerprint(first.output);
    // SHA-256 gives 32 bytes, so 64 hexadecimal digits, and 15 separators split them into 16
    // groups: 79 characters in all.
    EXPECT_EQ(fingerprint.size(), 32u * 2 + 15) << first.output;
    EXPECT_EQ(first.presented, fingerprint);
    const auto again = service.run({"fingerprint"});
    EXPECT_EQ(again.first, 0);
    // Compares the whole output, so the command may print nothing besides this one line.
    EXPECT_EQ(again.second, kFingerprintLine + fingerprint + "\n");

    // Equality, not a test of single bits: any permission for the group or others, or execute for
    // the owner, fails.
    EXPECT_EQ(std::filesystem::status(service.keyFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto certificate = readCertificate(service.certFile());
    ASSERT_TRUE(certificate);
    EXPECT_EQ(X509_get_version(certificate.get()), X509_VERSION_3);
    int days = 0, seconds = 0;
    ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(certificate.get()),
                             X509_get0_notAfter(certificate.get())),
              1);
    // Ten years of 365 days. ASN1_TIME_diff gives a positive count when the second time is later,
    // so a certificate with its dates swapped fails too.
    EXPECT_GE(days, 3650);
    EVP_PKEY* key = X509_get0_pubkey(certificate.get());
    EXPECT_TRUE(EVP_PKEY_is_a(key, "EC"));
    EXPECT_EQ(EVP_PKEY_get_bits(key), 256);
    char host[256] = {};
    // A host name that is cut short may come without its ending zero; leaving out the last byte of
    // the zeroed array keeps one there.
    gethostname(host, sizeof host - 1);
    // X509_check_host gives 1 for a match, 0 for none and a negative number for an error, so the
    // comparison with 1 tells an error from a match.
    for (const std::string& name : {std::string(host), std::string("localhost")})
        EXPECT_EQ(X509_check_host(certificate.get(), name.c_str(), 0, 0, nullptr), 1) << name;
    auto addresses = interfaceAddresses();
    // The loopback addresses are added by hand, so they are checked even where the interfaces do
    // not list them; checking one twice does no harm.
    addresses.insert(addresses.end(), {"127.0.0.1", "::1"});
    for (const auto& address : addresses)
        EXPECT_EQ(X509_check_ip_asc(certificate.get(), address.c_str(), 0), 1) << address;

    // A restart serves the same certificate: the tills that pinned it keep trusting it.
    const Served second = service.serveOnce();
    EXPECT_EQ(second.output.find("Made a certificate"), std::string::npos) << second.output;
    EXPECT_EQ(printedFingerprint(second.output), fingerprint);
    EXPECT_EQ(second.presented, fingerprint);

    // Deleting both files is how an owner asks for a new one.
    std::filesystem::remove(service.certFile());
    // Both files have to go: with only the key removed, the start is refused, as the next test
    // shows.
    std::filesystem::remove(service.keyFile());
    const Served remade = service.serveOnce();
    EXPECT_NE(remade.output.find("Made a certificate"), std::string::npos) << remade.output;
    EXPECT_NE(printedFingerprint(remade.output), fingerprint);
    EXPECT_EQ(remade.presented, printedFingerprint(remade.output));
    const auto other = readCertificate(service.certFile());
    ASSERT_TRUE(other);
    // `certificate` was read into memory before its file was removed, so the two serial numbers
    // can still be compared; ASN1_INTEGER_cmp gives 0 when they are equal.
    EXPECT_NE(ASN1_INTEGER_cmp(X509_get0_serialNumber(certificate.get()),
                               X509_get0_serialNumber(other.get())),
              0);
}

TEST(OwnCertificate, AKeyLeftWithoutItsCertificateIsReplacedButACertificateWithoutItsKeyIsKept) {
    {
        const SharedService service;
        // Nothing has been served yet, so the folder may not exist, and an ofstream does not make
        // one.
        std::filesystem::create_directories(service.dataFolder());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service starts.
        std::ofstream(service.keyFile()) << "left by a start that stopped halfway";
        const Served halfMade = service.serveOnce();
        EXPECT_NE(halfMade.output.find("Made a certificate"), std::string::npos) << halfMade.output;
        EXPECT_EQ(halfMade.presented, printedFingerprint(halfMade.output));
    }
    // A new service with its own folder and database, so nothing of the half-made case above
    // remains.
    const SharedService service;
    service.serveOnce();
    const std::string certificate = fileText(service.certFile());
    std::filesystem::remove(service.keyFile());
    const auto refused = service.run({"serve"});
    EXPECT_EQ(refused.first, 1);
    EXPECT_NE(refused.second.find("brisklane-server cannot start: The service's own certificate " +
                                  service.certFile().string() + " has lost its key"),
              std::string::npos)
        << refused.second;
    // The refusal must leave the folder as it was: the same certificate text, and no new key
    // beside it.
    EXPECT_EQ(fileText(service.certFile()), certificate);
    EXPECT_FALSE(std::filesystem::exists(service.keyFile()));
}

TEST(OwnCertificate, LoopbackAndAllowedPlainHttpMakeNoneAndBadSettingsStopTheStart) {
    const SharedService service;
    for (const auto& more : {std::vector<std::string>{"HOST=127.0.0.1"},
                             std::vector<std::string>{"ALLOW_PLAIN_HTTP=1"}}) {
        SCOPED_TRACE(more.front());
        const std::string output = service.serveOnce(more).output;
        EXPECT_NE(output.find("listening on http://"), std::string::npos) << output;
        EXPECT_EQ(output.find(kFingerprintLine), std::string::npos) << output;
        // Compares two truths: the warning must appear when plain HTTP is allowed beyond loopback
        // and must be absent on loopback.
        EXPECT_EQ(output.find("in the clear") != std::string::npos,
                  more.front() == "ALLOW_PLAIN_HTTP=1")
            << output;
        EXPECT_FALSE(std::filesystem::exists(service.certFile()));
    }

    // A plain file where a parent folder is needed makes creating `a-file/data` fail for any user,
    // which taking away permissions would not do for root.
    std::ofstream(service.dir / "a-file") << "not a folder";
    struct Case {
        std::vector<std::string> more;
        std::string expected;
    };
    const Case cases[] = {
        {{"ALLOW_PLAIN_HTTP=yes"}, "ALLOW_PLAIN_HTTP must be 1 or 0, got \"yes\""},
        {{"DATA_DIR=" + (service.dir / "a-file" / "data").string()},
         "The folder " + (service.dir / "a-file" / "data").string() +
             " for the service's own certificate could not be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more.front());
        const auto refused = service.run({"serve"}, c.more);
        EXPECT_EQ(refused.first, 1);
        EXPECT_NE(refused.second.find(c.expected), std::string::npos) << refused.second;
    }
}

TEST(OwnCertificate, FingerprintPrintsTheNamedCertificateWhenOneIsGiven) {
    const TestCertificates certificates;
    const TestServer server(certificates.serviceFiles());
    // This service has never served, so it has no certificate of its own, and the fingerprint
    // printed below can only come from the file named in TLS_CERT_FILE.
    const SharedService service;
    const auto printed =
        service.run({"fingerprint"}, {"TLS_CERT_FILE=" + certificates.serviceFiles().certFile});
    EXPECT_EQ(printed.first, 0);
    // The expected value comes from a handshake with a server that uses the same files, not from
    // reading the file again.
    EXPECT_EQ(printed.second, kFingerprintLine + servedFingerprint(server.port()) + "\n");

    // A named file that is absent is an error with exit code 1; the command does not fall back to
    // another certificate.
    const auto missing =
        service.run({"fingerprint"}, {"TLS_CERT_FILE=" + (service.dir / "absent.pem").string()});
    EXPECT_EQ(missing.first, 1);
    EXPECT_NE(missing.second.find("absent.pem could not be read"), std::string::npos)
        << missing.second;
}
