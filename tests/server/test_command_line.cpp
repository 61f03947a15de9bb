// The brisklane-server program itself: migrate deploy, serve's start-up checks, clean stop.

#include "db/database.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <soci/soci.h>
#include <thread>

using namespace brisklane::testing;

namespace {

// Runs the server program as a child process and judges it as an operator would, by exit code and
// output. Most tests go through run(), which waits for the program to end; the last one keeps the
// process in hand because it must talk to it and then stop it. The database outlives the
// individual runs, so a test can migrate it, alter it and start the program on it again. That
// order matters: serve refuses a database whose migrations are pending.
const std::string kSecret(40, 's');

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome run(const TempDir& dir, const std::vector<std::string>& args,
            const std::vector<std::string>& env) {
    ServerProcess process(args, env, dir / "output.log");
    // The process is waited for first, so the output read afterwards is complete.
    const int exitCode = process.wait();
    return {exitCode, process.output()};
}

// Each engine lists its tables in a different catalogue, and the SQLite one may include internal
// tables. The count is therefore good for comparing runs on the same database, not for comparing
// engines.
int tableCount(const TestDatabase& db) {
    const auto sql = brisklane::server::db::openSession(db.url());
    int count = 0;
    if (db.isPostgresql())
        *sql << "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'",
            soci::into(count);
    else
        *sql << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'", soci::into(count);
    return count;
}

} // namespace

TEST(CommandLine, MigrateDeployCreatesTheDatabaseAndASecondRunChangesNothing) {
    TempDir dir;
    TestDatabase db;
    const auto first = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const int tables = tableCount(db);
    EXPECT_GE(tables, 7);
    const auto second = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()});
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(tableCount(db), tables);
    EXPECT_NE(second.output.find("up to date"), std::string::npos) << second.output;
    if (db.isPostgresql())
        return;
    // On SQLite the database is a file of its own, so its access rights matter.
    const auto perms = std::filesystem::status(db.sqlitePath()).permissions();
    // The mask keeps the group and other bits (octal 077). A mode of 600 leaves 0 and passes; 640
    // would leave 040 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(CommandLine, ADatabaseFromANewerProgramIsRefusedByMigrateAndServe) {
    TempDir dir;
    TestDatabase db;
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    {
        // The block closes this session before the program opens the same database.
        const auto sql = brisklane::server::db::openSession(db.url());
        *sql << "INSERT INTO schema_migrations (version, name, applied_at) "
                "VALUES (9999, '9999_from_the_future', '2030-01-01T00:00:00.000Z')";
    }
    const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()});
    EXPECT_NE(migrate.exitCode, 0);
    EXPECT_NE(migrate.output.find("newer"), std::string::npos) << migrate.output;
    // The secret and the port are valid here, so that the schema version is what stops serve.
    const auto serve = run(dir, {"serve"},
                           {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret,
                            "PORT=" + std::to_string(freePort())});
    EXPECT_NE(serve.exitCode, 0);
    EXPECT_NE(serve.output.find("newer"), std::string::npos) << serve.output;
}

TEST(CommandLine, APostgresqlDatabaseThatWouldOrderTextOtherwiseIsRefused) {
    TempDir dir;
    // PostgreSQL accepts an encoding that differs from the template's only when the new database
    // is made from template0.
    TestDatabase latin(true, "ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
    const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + latin.url()});
    EXPECT_NE(migrate.exitCode, 0);
    EXPECT_NE(migrate.output.find("createdb --encoding=UTF8 --locale=C"), std::string::npos)
        << migrate.output;
}

TEST(CommandLine, ServeRefusesAShortOrMissingSecretAndPendingMigrations) {
    TempDir dir;
    TestDatabase db;
    const std::string port = "PORT=" + std::to_string(freePort());
    // The database has not been migrated yet, and the message must name the command that puts this
    // right.
    const auto pending =
        run(dir, {"serve"}, {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret, port});
    EXPECT_NE(pending.exitCode, 0);
    EXPECT_NE(pending.output.find("migrate deploy"), std::string::npos) << pending.output;

    // Migrated now, so that the secret remains as the reason for the refusals below.
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    // One secret is empty and one has 31 characters; the 40 of kSecret are accepted elsewhere in
    // these tests.
    for (const std::string& secret :
         {std::string("JWT_SECRET="), "JWT_SECRET=" + std::string(31, 's')}) {
        const auto refused = run(dir, {"serve"}, {"DATABASE_URL=" + db.url(), secret, port});
        EXPECT_NE(refused.exitCode, 0) << secret;
        EXPECT_NE(refused.output.find("JWT_SECRET"), std::string::npos) << refused.output;
    }
}

TEST(CommandLine, ServeAnswersHealthLogsRequestsWithoutSecretsAndStopsCleanlyOnSigterm) {
    TempDir dir;
    TestDatabase db;
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    const int port = freePort();
    ServerProcess server(
        {"serve"},
        {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret, "PORT=" + std::to_string(port)},
        dir / "output.log");
    httplib::Client client("127.0.0.1", port);
    httplib::Result health = client.Get("/health");
    // The child needs time to start listening, and until then the result is empty. 400 tries 25 ms
    // apart allow about ten seconds.
    for (int i = 0; i < 400 && !health; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        health = client.Get("/health");
    }
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"status":"ok"})");
    // No such account exists, so the login fails with 401. The query string and the body carry
    // words that are looked for in the log afterwards.
    client.Post("/api/auth/login?email=x", R"({"email":"a@b.c","password":"hunter22"})",
                "application/json");

    kill(server.pid(), SIGTERM);
    // Values in a braced list are evaluated from left to right, so wait() has finished before
    // output() is read. With the order reversed, the last lines could be missing.
    const Outcome stopped{server.wait(), server.output()};
    EXPECT_EQ(stopped.exitCode, 0) << stopped.output;
    EXPECT_NE(stopped.output.find("GET /health 200"), std::string::npos) << stopped.output;
    EXPECT_NE(stopped.output.find("POST /api/auth/login 401"), std::string::npos);
    EXPECT_EQ(stopped.output.find("hunter22"), std::string::npos);
    EXPECT_EQ(stopped.output.find(kSecret), std::string::npos);
    // The word occurs in both the query string and the body of the login, so its absence shows
    // that the log line holds the bare path.
    EXPECT_EQ(stopped.output.find("email"), std::string::npos);
}
