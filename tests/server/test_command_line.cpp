// The brisklane-server program itself: migrate deploy, serve's start-up checks, clean stop, and
// the sync-key commands.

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
#include <vector>

using namespace brisklane::testing;

namespace {

// Long enough to be accepted, so a refusal in a test that uses it must have another cause.
const std::string kSecret(40, 's');
const std::string kBusiness = "0b4c8a52-7f44-4c1e-9d7e-2f7a4d1c9e10";

// The -1 stands until a real exit code is known, so a forgotten result cannot pass for success.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Waits for the program to end before reading its output, so the text is complete. It suits
// commands that finish by themselves; serve goes through it only in tests where it must refuse to
// start. The arguments in env are the settings the test controls.
Outcome run(const TempDir& dir, const std::vector<std::string>& args,
            const std::vector<std::string>& env) {
    ServerProcess process(args, env, dir / "output.log");
    const int exitCode = process.wait();
    return {exitCode, process.output()};
}

// Counts through a separate connection. The two engines list their tables in different places, and
// the PostgreSQL count takes the public schema alone, leaving out the system's own tables.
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

/// The output's last line, without its line break.
std::string lastLine(std::string output) {
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    // If there is no line break left, rfind gives npos, and adding 1 wraps to 0, so a single line
    // comes back whole: "a\nb\n" gives "b", and "a" gives "a".
    return output.substr(output.rfind('\n') + 1);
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
    // A second run that applied the migrations again would either fail or change this count.
    EXPECT_EQ(tableCount(db), tables);
    EXPECT_NE(second.output.find("up to date"), std::string::npos) << second.output;
    if (db.isPostgresql())
        return;
    const auto perms = std::filesystem::status(db.sqlitePath()).permissions();
    // Masks out the owner's bits and wants nothing left: a file with mode 0600 passes, one with
    // 0640 does not.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(CommandLine, ADatabaseFromANewerProgramIsRefusedByMigrateAndServe) {
    TempDir dir;
    TestDatabase db;
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    {
        // Pretends that a later program has already migrated this database, by recording a version
        // far above the known ones. The scope closes the session before the program opens the
        // database.
        const auto sql = brisklane::server::db::openSession(db.url());
        *sql << "INSERT INTO schema_migrations (version, name, applied_at) "
                "VALUES (9999, '9999_from_the_future', '2030-01-01T00:00:00.000Z')";
    }
    const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()});
    EXPECT_NE(migrate.exitCode, 0);
    EXPECT_NE(migrate.output.find("newer"), std::string::npos) << migrate.output;
    // Secret and port are valid here, so the schema version is the one thing left to refuse.
    const auto serve = run(dir, {"serve"},
                           {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret,
                            "PORT=" + std::to_string(freePort())});
    EXPECT_NE(serve.exitCode, 0);
    EXPECT_NE(serve.output.find("newer"), std::string::npos) << serve.output;
}

TEST(CommandLine, APostgresqlDatabaseThatWouldOrderTextOtherwiseIsRefused) {
    TempDir dir;
    // PostgreSQL allows an encoding other than the template's only when copying template0. The
    // locale is the accepted C, so the encoding alone makes this database unfit.
    TestDatabase latin(true, "ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
    const auto migrate = run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + latin.url()});
    EXPECT_NE(migrate.exitCode, 0);
    // The message has to contain a command that creates a fitting database, not just the
    // complaint.
    EXPECT_NE(migrate.output.find("createdb --encoding=UTF8 --locale=C"), std::string::npos)
        << migrate.output;
}

TEST(CommandLine, ServeRefusesAShortOrMissingSecretAndPendingMigrations) {
    TempDir dir;
    TestDatabase db;
    const std::string port = "PORT=" + std::to_string(freePort());
    // Run before any migration and with a good secret, so the refusal must be about the pending
    // migrations. After the migration below, the secret is the only fault left.
    const auto pending =
        run(dir, {"serve"}, {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret, port});
    EXPECT_NE(pending.exitCode, 0);
    EXPECT_NE(pending.output.find("migrate deploy"), std::string::npos) << pending.output;

    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    // An empty value stands for a missing secret. The other has 31 characters, while the 40 of
    // kSecret are accepted elsewhere.
    for (const std::string& secret :
         {std::string("JWT_SECRET="), "JWT_SECRET=" + std::string(31, 's')}) {
        const auto refused = run(dir, {"serve"}, {"DATABASE_URL=" + db.url(), secret, port});
        EXPECT_NE(refused.exitCode, 0) << secret;
        EXPECT_NE(refused.output.find("JWT_SECRET"), std::string::npos) << refused.output;
    }
}

// Sends requests that carry secrets in the body, the query string and a header, then stops the
// program and searches its whole output for them.
TEST(CommandLine, ServeAnswersHealthLogsRequestsWithoutSecretsAndStopsCleanlyOnSigterm) {
    TempDir dir;
    TestDatabase db;
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, {"DATABASE_URL=" + db.url()}).exitCode, 0);
    const int port = freePort();
    // SYNC_KEY is a setting the program no longer honours. It must start all the same, say so, and
    // point to the command that replaces it.
    const std::string sharedSyncKey(40, 'k');
    // Started directly and not through run(), which would wait for an end that comes only with the
    // signal.
    ServerProcess server({"serve"},
                         {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret,
                          "PORT=" + std::to_string(port), "SYNC_KEY=" + sharedSyncKey},
                         dir / "output.log");
    httplib::Client client("127.0.0.1", port);
    httplib::Result health = client.Get("/health");
    // The program needs a moment before it listens, and until then the result is empty. Tries up
    // to 400 times with 25 ms between, about 10 seconds.
    for (int i = 0; i < 400 && !health; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        health = client.Get("/health");
    }
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"status":"ok"})");
    // There is no such account, so the log must show 401. The address is in the query string and
    // the password in the body, the two places a careless log line would copy from.
    client.Post("/api/auth/login?email=x", R"({"email":"a@b.c","password":"hunter22"})",
                "application/json");
    const auto upload =
        client.Post("/api/sync/upload",
                    {{"Authorization", "Bearer " + sharedSyncKey}, {"X-Business-Id", kBusiness}},
                    "not a database", "application/octet-stream");
    ASSERT_TRUE(upload);
    // No business has a key in this database, so even the value given as SYNC_KEY opens nothing.
    EXPECT_EQ(upload->status, 404) << upload->body;

    kill(server.pid(), SIGTERM);
    // A braced list is evaluated from left to right, so the wait is over before the output is
    // read. In the other order the last lines could be missing.
    const Outcome stopped{server.wait(), server.output()};
    EXPECT_EQ(stopped.exitCode, 0) << stopped.output;
    EXPECT_NE(stopped.output.find("GET /health 200"), std::string::npos) << stopped.output;
    EXPECT_NE(stopped.output.find("POST /api/auth/login 401"), std::string::npos);
    EXPECT_EQ(stopped.output.find("hunter22"), std::string::npos);
    EXPECT_EQ(stopped.output.find(kSecret), std::string::npos);
    EXPECT_EQ(stopped.output.find(sharedSyncKey), std::string::npos);
    EXPECT_NE(stopped.output.find("SYNC_KEY is no longer used"), std::string::npos);
    EXPECT_NE(stopped.output.find("sync-key add BUSINESS_ID"), std::string::npos);
    // The word occurs in the query string and in the body of the login, so its absence shows that
    // the log keeps the path without either.
    EXPECT_EQ(stopped.output.find("email"), std::string::npos);
}

// Follows one key from creation to removal. The order matters for the PostgreSQL part, which needs
// the key to be still in place.
TEST(CommandLine, SyncKeyAddShowsANewKeyOnceAndKeepsOnlyItsHash) {
    TempDir dir;
    TestDatabase db;
    // The sync-key commands manage without JWT_SECRET and the port; the database is enough.
    const std::vector<std::string> env{"DATABASE_URL=" + db.url()};
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, env).exitCode, 0);

    const auto added = run(dir, {"sync-key", "add", kBusiness}, env);
    ASSERT_EQ(added.exitCode, 0) << added.output;
    // The key is printed alone on the last line, which lets a script pick it up.
    const std::string key = lastLine(added.output);
    EXPECT_GE(key.size(), 32u) << added.output;
    {
        const auto sql = brisklane::server::db::openSession(db.url());
        std::string id, hash, createdAt;
        *sql << "SELECT business_id, key_hash, created_at FROM sync_keys", soci::into(id),
            soci::into(hash), soci::into(createdAt);
        EXPECT_EQ(id, kBusiness);
        // Searches each stored column for the key, so it may not appear in one even as part of a
        // longer text.
        for (const auto& column : {id, hash, createdAt})
            EXPECT_EQ(column.find(key), std::string::npos) << column;
    }

    // A second add must fail and not replace the key, since the till that uses the old one would
    // be shut out without warning.
    const auto again = run(dir, {"sync-key", "add", kBusiness}, env);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("remove it first"), std::string::npos) << again.output;
    const auto listed = run(dir, {"sync-key", "list"}, env);
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.output.find(kBusiness + "  made "), std::string::npos) << listed.output;
    // The key appeared once, when it was made. Neither the refusal nor the list may show it again.
    for (const auto& output : {again.output, listed.output})
        EXPECT_EQ(output.find(key), std::string::npos) << output;

    // A shared database keeps the copies only in a folder it is given.
    if (db.isPostgresql()) {
        // The business's key is what makes the folder necessary: without any key, serve starts on
        // PostgreSQL with no SYNC_STORE_DIR.
        const auto serve = run(dir, {"serve"},
                               {"DATABASE_URL=" + db.url(), "JWT_SECRET=" + kSecret,
                                "PORT=" + std::to_string(freePort())});
        EXPECT_NE(serve.exitCode, 0);
        EXPECT_NE(serve.output.find("SYNC_STORE_DIR"), std::string::npos) << serve.output;
    }

    EXPECT_EQ(run(dir, {"sync-key", "remove", kBusiness}, env).exitCode, 0);
    EXPECT_NE(run(dir, {"sync-key", "list"}, env).output.find("No business has a sync key."),
              std::string::npos);
    const auto removedAgain = run(dir, {"sync-key", "remove", kBusiness}, env);
    // Removing a key that is not there counts as a failure, so a mistyped business id does not
    // look like success.
    EXPECT_EQ(removedAgain.exitCode, 1);
    EXPECT_NE(removedAgain.output.find("has no sync key"), std::string::npos);
}

TEST(CommandLine, SyncKeyRefusesAnUnusableBusinessIdOrCommandAndStoresNothing) {
    TempDir dir;
    TestDatabase db;
    const std::vector<std::string> env{"DATABASE_URL=" + db.url()};
    ASSERT_EQ(run(dir, {"migrate", "deploy"}, env).exitCode, 0);
    // The exit code tells two kinds of mistake apart. It is 1 when the command is well formed but
    // the id cannot be used, such as one with a path, a space, 65 characters or none. It is 2 when
    // the command itself is wrong: a missing id, an argument too many or an unknown word.
    const std::vector<std::pair<std::vector<std::string>, int>> refused = {
        {{"sync-key", "add", "../" + kBusiness}, 1},
        {{"sync-key", "add", ""}, 1},
        {{"sync-key", "add", std::string(65, 'a')}, 1},
        {{"sync-key", "remove", "a b"}, 1},
        {{"sync-key", "add"}, 2},
        {{"sync-key", "list", kBusiness}, 2},
        {{"sync-key", "rotate", kBusiness}, 2},
    };
    for (const auto& [args, exitCode] : refused) {
        const auto outcome = run(dir, args, env);
        EXPECT_EQ(outcome.exitCode, exitCode) << args.back() << ": " << outcome.output;
    }
    // Asked after all the refusals, so one add that had stored its id would show here.
    EXPECT_NE(run(dir, {"sync-key", "list"}, env).output.find("No business has a sync key."),
              std::string::npos);
    // An empty value counts as not set, and the message names the variable to fill in.
    const auto unset = run(dir, {"sync-key", "list"}, {"DATABASE_URL="});
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_NE(unset.output.find("DATABASE_URL is not set"), std::string::npos) << unset.output;
}
