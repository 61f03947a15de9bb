// HTTPS: the service serves TLS with the certificate it is given, never falls back to plain
// HTTP when the certificate or its key is missing or wrong, and warns when it is allowed to
// listen beyond this computer over plain HTTP.

#include "db/migrations.h"
#include "http/service.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_certificates.h"
#include "support/test_server.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdexcept>
#include <thread>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

const std::string kSecret(40, 's');

std::string dbUrl(const TempDir& dir) {
    return "file:" + (dir / "brisklane.db").string();
}

httplib::Result healthOverHttps(int port, const std::filesystem::path& trustedCa) {
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(trustedCa.c_str());
    client.enable_server_certificate_verification(true);
    return client.Get("/health");
}

} // namespace

TEST(Tls, TheServiceAnswersOverHttpsOnlyToClientsThatTrustItsAuthority) {
    const TestCertificates certificates;
    const TestServer server(certificates.serviceFiles());
    EXPECT_EQ(server.baseUrl(), "https://127.0.0.1:" + std::to_string(server.port()));

    const auto health = healthOverHttps(server.port(), certificates.caFile());
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"status":"ok"})");

    const TestCertificates otherAuthority;
    const auto untrusted = healthOverHttps(server.port(), otherAuthority.caFile());
    EXPECT_EQ(untrusted.error(), httplib::Error::SSLServerVerification);

    // Nothing is answered in the clear on that port.
    httplib::Client plain("127.0.0.1", server.port());
    EXPECT_FALSE(plain.Get("/health"));
}

TEST(Tls, AMissingOrWrongCertificateOrKeyIsAStartErrorThatNamesIt) {
    TempDir dir;
    server::db::migrateDeploy(dbUrl(dir));
    const TestCertificates certificates;
    const TestCertificates other;
    const server::TlsFiles good = certificates.serviceFiles();
    std::ofstream(dir / "not-a-key.pem") << "-----BEGIN PRIVATE KEY-----\nAAAA\n";

    struct Case {
        const char* name;
        server::TlsFiles tls;
        std::string expected;
    };
    const Case cases[] = {
        {"certificate only", {good.certFile, ""}, "must be set together"},
        {"key only", {"", good.keyFile}, "must be set together"},
        {"missing certificate",
         {(dir / "absent.pem").string(), good.keyFile},
         "TLS_CERT_FILE (" + (dir / "absent.pem").string() +
             ") could not be loaded (No such file or directory)"},
        {"missing key",
         {good.certFile, (dir / "absent.key").string()},
         "TLS_KEY_FILE (" + (dir / "absent.key").string() +
             ") could not be loaded (No such file or directory)"},
        {"certificate file holding a key",
         {good.keyFile, good.keyFile},
         "TLS_CERT_FILE (" + good.keyFile + ") could not be loaded ("},
        {"key file without a key",
         {good.certFile, (dir / "not-a-key.pem").string()},
         "TLS_KEY_FILE (" + (dir / "not-a-key.pem").string() + ") could not be loaded ("},
        {"key of another certificate",
         {good.certFile, other.serviceFiles().keyFile},
         "TLS_KEY_FILE (" + other.serviceFiles().keyFile + ") could not be loaded ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server::ServiceConfig config;
        config.port = 0;
        config.databaseUrl = dbUrl(dir);
        config.jwtSecret = kSecret;
        config.tls = c.tls;
        try {
            server::Service service(config);
            ADD_FAILURE() << "the service was made";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Tls, ServeReadsTheTlsVariablesAndWarnsAboutAllowedPlainHttpBeyondLoopback) {
    const TestCertificates certificates;
    const server::TlsFiles tls = certificates.serviceFiles();
    const std::string tlsCert = "TLS_CERT_FILE=" + tls.certFile;
    const std::string tlsKey = "TLS_KEY_FILE=" + tls.keyFile;
    struct Case {
        std::string host;
        bool https;
        bool warns;
    };
    for (const Case& c : {Case{"0.0.0.0", false, true}, Case{"0.0.0.0", true, false},
                          Case{"127.0.0.1", false, false}}) {
        SCOPED_TRACE(c.host + (c.https ? " https" : " http"));
        TempDir dir;
        server::db::migrateDeploy(dbUrl(dir));
        const int port = freePort();
        std::vector<std::string> env{"DATABASE_URL=" + dbUrl(dir), "JWT_SECRET=" + kSecret,
                                     "HOST=" + c.host, "PORT=" + std::to_string(port)};
        if (c.https)
            env.insert(env.end(), {tlsCert, tlsKey});
        else
            env.push_back("ALLOW_PLAIN_HTTP=1");
        ServerProcess process({"serve"}, env, dir / "output.log");

        const auto answer = [&] {
            if (c.https)
                return healthOverHttps(port, certificates.caFile());
            return httplib::Client("127.0.0.1", port).Get("/health");
        };
        httplib::Result health = answer();
        for (int i = 0; i < 400 && !health; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            health = answer();
        }
        ASSERT_TRUE(health) << process.output();
        EXPECT_EQ(health->status, 200);

        kill(process.pid(), SIGTERM);
        EXPECT_EQ(process.wait(), 0);
        const std::string output = process.output();
        EXPECT_EQ(output.find("in the clear") != std::string::npos, c.warns) << output;
        EXPECT_NE(output.find(c.https ? "listening on https://" : "listening on http://"),
                  std::string::npos)
            << output;
    }

    TempDir dir;
    server::db::migrateDeploy(dbUrl(dir));
    ServerProcess halfSet({"serve"},
                          {"DATABASE_URL=" + dbUrl(dir), "JWT_SECRET=" + kSecret,
                           "PORT=" + std::to_string(freePort()), tlsCert},
                          dir / "output.log");
    EXPECT_NE(halfSet.wait(), 0);
    EXPECT_NE(halfSet.output().find("brisklane-server cannot start: TLS_CERT_FILE and "
                                    "TLS_KEY_FILE must be set together"),
              std::string::npos)
        << halfSet.output();
}
