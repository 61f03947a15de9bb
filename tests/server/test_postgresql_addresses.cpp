// DATABASE_URL in the forms libpq reads, each against the run's private PostgreSQL cluster, over
// TCP and its socket, as a role whose name and password need percent-encoding; and no password
// in anything the service says when it cannot connect.

#include "db/database.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <soci/soci.h>
#include <string_view>
#include <thread>
#include <unistd.h>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// Builds PostgreSQL connection URLs around a role and a password full of characters that have a
// meaning in URLs, and tries them both through openSession in the test process and through the
// server program. Each test gets a Cluster of its own: a new role, a database which that role
// owns, and the percent-encoded parts from which the URLs are put together. Successful URLs are
// checked by asking the database who is connected and how; failing ones by the reason given and by
// searching the text for the passwords in both spellings.
const std::string kPassword = "p@ss:w/rd";
const std::string kWrongPassword = "Wr0ng p@ss";

// Gives an empty text when the variable is not set, because a std::string must not be made from a
// null pointer.
std::string socketFolder() {
    const char* folder = std::getenv("BRISKLANE_TEST_POSTGRES_HOST");
    return folder ? folder : "";
}

/// The loopback address on which the cluster also listens over TCP (port 5432); empty when it
/// listens on none.
std::string tcpHost() {
    // A missing or empty file leaves `host` empty, which is what makes the fixture skip its tests.
    std::string host;
    std::ifstream(socketFolder() + "/tcp_host") >> host;
    return host;
}

std::string percentEncoded(std::string_view text) {
    std::string out;
    // The bytes are taken as unsigned: std::isalnum is undefined for negative values, and a
    // negative char would print as more than two digits.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the ending zero. For example, '@' is byte
            // 0x40 and becomes %40, and a space becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void onMaintenanceDatabase(const std::string& statement) {
    // The part before the path names no host, so the `host` parameter decides, and its folder
    // makes libpq use the Unix socket. The session closes when the function returns.
    const auto sql =
        server::db::openSession("postgresql://brisklane@/postgres?host=" + socketFolder());
    *sql << statement;
}

/// A role that signs in with kPassword, dropped afterwards.
class PasswordRole {
public:
    PasswordRole()
        : m_name("till owner@shop " + std::to_string(::getpid())) {
        onMaintenanceDatabase("CREATE ROLE \"" + m_name + "\" LOGIN PASSWORD '" + kPassword + "'");
    }
    ~PasswordRole() {
        // An exception that left a destructor would end the whole test program, so a failed drop
        // is only reported.
        try {
            onMaintenanceDatabase("DROP ROLE IF EXISTS \"" + m_name + "\"");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Could not drop the test role: %s\n", e.what());
        }
    }
    // A copy would drop the same role a second time.
    PasswordRole(const PasswordRole&) = delete;
    PasswordRole& operator=(const PasswordRole&) = delete;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

/// The role, a database of its own, and the parts of addresses that reach them.
struct Cluster {
    // The order of the members matters. The role must exist before the database that it owns, and
    // since members are destroyed in reverse, the database goes first; PostgreSQL refuses to drop
    // a role that still owns one. The texts below read `role` and `db`, so they come after both.
    PasswordRole role;
    TestDatabase db{true, "OWNER \"" + role.name() + "\""};
    std::string database = db.postgresName();
    std::string user = percentEncoded(role.name());
    std::string password = percentEncoded(kPassword);
    std::string wrong = percentEncoded(kWrongPassword);
    std::string tcp = tcpHost();
    std::string socket = socketFolder();
};

/// Whether `text` holds one of the tests' passwords, as written in a URL or decoded.
bool holdsAPassword(const std::string& text) {
    // The last entry is the readable end of the malformed password in the failing cases; it is
    // listed by itself because that password cannot be decoded.
    for (const auto& secret : {kPassword, percentEncoded(kPassword), kWrongPassword,
                               percentEncoded(kWrongPassword), std::string("zzsecret")})
        if (text.find(secret) != std::string::npos)
            return true;
    return false;
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome run(const TempDir& dir, const std::vector<std::string>& args,
            const std::vector<std::string>& env) {
    ServerProcess process(args, env, dir / "output.log");
    // Waiting first makes the output complete. A `serve` that starts well would not return from
    // here, so only commands that end by themselves are run this way.
    const int exitCode = process.wait();
    return {exitCode, process.output()};
}

} // namespace

class PostgresqlAddresses : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before the Cluster is made, since making one already
        // connects to the server. GoogleTest then leaves out the test's body, so cluster() is not
        // called on an empty optional.
        if (tcpHost().empty())
            GTEST_SKIP() << "The run's PostgreSQL cluster listens on no TCP address: start it "
                            "with tests/support/private-postgres.sh.";
        m_cluster.emplace();
    }
    const Cluster& cluster() const { return *m_cluster; }

private:
    // Optional, so that it can stay empty when the test is skipped. The fixture is made anew for
    // each test, so the role and database are dropped after each.
    std::optional<Cluster> m_cluster;
};

TEST_F(PostgresqlAddresses, EveryFormLibpqReadsReachesTheDatabaseAsTheRole) {
    const Cluster& c = cluster();
    const std::string credentials = c.user + ":" + c.password + "@";
    struct Case {
        std::string url;
        bool overTcp;
    };
    // In the form with two hosts nothing is expected to answer on port 1, so libpq has to go on to
    // the second. Where the socket folder stands in the host's place its slashes must be encoded
    // as %2F, or the first one would end the host and begin the database name.
    const Case cases[] = {
        {"postgresql://" + credentials + c.tcp + "/" + c.database, true},
        {"postgresql://" + credentials + c.tcp + ":5432/" + c.database, true},
        {"postgres://" + credentials + c.tcp + "/" + c.database, true},
        {"postgresql://" + credentials + c.tcp + "/" + c.database + "?sslmode=disable", true},
        {"postgresql://" + credentials + c.tcp + "/" + c.database +
             "?sslmode=prefer&connect_timeout=10&application_name=brisklane%20test",
         true},
        {"postgresql://" + credentials + "127.0.0.1:1," + c.tcp + ":5432/" + c.database, true},
        {"postgresql://" + credentials + "/" + c.database + "?host=" + c.socket, false},
        {"postgresql://" + credentials + percentEncoded(c.socket) + "/" + c.database, false},
        {"postgresql:///" + c.database + "?host=" + c.socket + "&user=" + c.user +
             "&password=" + c.password,
         false},
    };
    for (const Case& form : cases) {
        SCOPED_TRACE(form.url);
        // Caught inside the loop, so one form that fails is reported and the others are still
        // tried.
        try {
            const auto sql = server::db::openSession(form.url);
            std::string user, database;
            // inet_server_addr() is NULL on a Unix socket, so the query gives 1 for TCP and 0 for
            // the socket. This proves that the URL took the intended way and did not merely
            // connect.
            int tcp = 0;
            *sql << "SELECT current_user, current_database(), "
                    "CASE WHEN inet_server_addr() IS NULL THEN 0 ELSE 1 END",
                soci::into(user), soci::into(database), soci::into(tcp);
            EXPECT_EQ(user, c.role.name());
            EXPECT_EQ(database, c.database);
            EXPECT_EQ(tcp == 1, form.overTcp);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(PostgresqlAddresses, AFailedConnectionSaysWhyWithoutThePassword) {
    const Cluster& c = cluster();
    const std::string tcp = c.tcp + "/" + c.database;
    struct Case {
        std::string url;
        std::string reason;
    };
    // The first three cases get as far as the server; the last two are broken URLs, one with a
    // percent sign not followed by hexadecimal digits and one with an IPv6 bracket left open,
    // which libpq refuses before it connects.
    const Case cases[] = {
        {"postgresql://" + c.user + ":" + c.wrong + "@" + tcp, "password authentication failed"},
        {"postgresql:///" + c.database + "?host=" + c.socket + "&user=" + c.user +
             "&password=" + c.wrong,
         "password authentication failed"},
        {"postgresql://" + c.user + ":" + c.password + "@" + tcp + "?sslmode=require",
         "server does not support SSL"},
        {"postgresql://" + c.user + ":p%zzsecret@" + tcp, "invalid percent-encoded token"},
        {"postgresql://" + c.user + ":" + c.wrong + "@[::1/" + c.database, "IPv6 host address"},
    };
    TempDir dir;
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.reason);
        try {
            server::db::openSession(failing.url);
            // Reached only when the connection succeeds; it records a failure and does not throw,
            // so the handler below is not entered.
            ADD_FAILURE() << "connected";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(failing.reason), std::string::npos) << message;
            EXPECT_FALSE(holdsAPassword(message)) << message;
        }
        // The same URL goes through the program as well, whose output adds words of its own around
        // the reason and could show the password there.
        const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + failing.url});
        EXPECT_EQ(migrate.exitCode, 1);
        EXPECT_NE(migrate.output.find("migrate deploy: Cannot establish connection to the "
                                      "database."),
                  std::string::npos)
            << migrate.output;
        EXPECT_NE(migrate.output.find(failing.reason), std::string::npos) << migrate.output;
        EXPECT_FALSE(holdsAPassword(migrate.output)) << migrate.output;
    }
}

TEST_F(PostgresqlAddresses, TheServiceMigratesAndServesOnAUrlWithAPasswordAndLogsItNowhere) {
    const Cluster& c = cluster();
    const std::string url =
        "postgresql://" + c.user + ":" + c.password + "@" + c.tcp + "/" + c.database;
    TempDir dir;
    const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + url});
    EXPECT_EQ(migrate.exitCode, 0) << migrate.output;
    EXPECT_NE(migrate.output.find("Applied"), std::string::npos) << migrate.output;

    const std::vector<std::string> serveEnv{"DATABASE_URL=" + url,
                                            "JWT_SECRET=" + std::string(40, 's'),
                                            "PORT=" + std::to_string(freePort())};
    ServerProcess serve({"serve"}, serveEnv, dir / "serve.log");
    // Up to 2400 looks 25 ms apart, so about 60 seconds; when the time runs out, the checks below
    // fail with the output so far.
    for (int i = 0; i < 2400 && serve.output().find("listening on") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    kill(serve.pid(), SIGTERM);
    // SIGTERM must lead to an orderly end with exit code 0; a process killed by the signal itself
    // would not give that.
    EXPECT_EQ(serve.wait(), 0) << serve.output();
    EXPECT_NE(serve.output().find("listening on http://127.0.0.1:"), std::string::npos)
        << serve.output();

    const std::string wrongUrl =
        "postgresql://" + c.user + ":" + c.wrong + "@" + c.tcp + "/" + c.database;
    // The database was migrated above and works with the right password, so the wrong password is
    // what stops this start.
    const auto refused = run(dir, {"serve"},
                             {"DATABASE_URL=" + wrongUrl, "JWT_SECRET=" + std::string(40, 's'),
                              "PORT=" + std::to_string(freePort())});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("brisklane-server cannot start: Cannot establish connection"),
              std::string::npos)
        << refused.output;
    // Looks through the successful runs too, because a URL with a working password could just as
    // well be written to the log.
    for (const auto& output : {migrate.output, serve.output(), refused.output})
        EXPECT_FALSE(holdsAPassword(output)) << output;
}
