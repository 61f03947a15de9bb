// Exporting the whole database while sales go on, and importing such a file in place of the live
// data only once it has passed every check.

#include "activity/activity_chain.h"
#include "sales_fixture.h"
#include "support/temp_dir.h"

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <random>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace brisklane::testing;

namespace {

constexpr const char* kSharedRefusal =
    "Backups of a shared database are made with the database's own tools.";

/// Every row of every table of an SQLite file, as text, in primary-key order.
std::map<std::string, std::vector<std::string>> contentsOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> tables;
    // sqlite3_exec takes a plain function pointer, so the lambda captures nothing and gets its
    // target through the void pointer. Returning 0 lets the query go on; any other value aborts
    // it.
    auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(values[0]);
        return 0;
    };
    sqlite3_exec(db,
                 "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                 collect, &tables, nullptr);
    std::map<std::string, std::vector<std::string>> contents;
    for (const auto& table : tables) {
        // Makes an entry even for a table without rows, so comparing two maps also notices a
        // missing empty table.
        auto& rows = contents[table];
        auto row = [](void* out, int n, char** values, char**) {
            std::string text;
            for (int i = 0; i < n; ++i)
                text += (values[i] ? values[i] : "NULL") + std::string("|");
            static_cast<std::vector<std::string>*>(out)->push_back(text);
            return 0;
        };
        sqlite3_exec(db, ("SELECT * FROM " + table + " ORDER BY 1").c_str(), row, &rows, nullptr);
    }
    sqlite3_close(db);
    return contents;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The backup with `statement` run on it.
std::string changedBackup(const std::string& backup, const std::string& statement) {
    TempDir dir;
    writeFile(dir / "b.db", backup);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "b.db").c_str(), &db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    // Closing the last connection moves what a write-ahead log may hold into the main file, the
    // one file that is read back.
    sqlite3_close(db);
    return readFile(dir / "b.db");
}

// Finds the copies an import leaves next to the live file by their name prefix. Directory order is
// unspecified, so an element may be taken by index only once the count is known to be one.
std::vector<std::filesystem::path> safetyCopiesBeside(const std::filesystem::path& live) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(live.parent_path()))
        if (entry.path().filename().string().starts_with(live.filename().string() +
                                                         ".before-import-"))
            copies.push_back(entry.path());
    return copies;
}

std::vector<std::string> categoryNames(Api& api, const std::string& token) {
    std::vector<std::string> names;
    // The answer needs a name: before C++23 a range-for over a member of a temporary would read it
    // after its destruction.
    const auto answer = api.get("/api/categories", token);
    for (const auto& c : answer.body["categories"])
        names.push_back(c["name"]);
    return names;
}

class Backup : public ::testing::Test {
protected:
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);
};

} // namespace

TEST_F(Backup, AnExportTakenWhileSalesAreWrittenImportsElsewhereAsTheSameData) {
    // The refusal on a shared database is checked here, so the tests of restoring skip themselves
    // on PostgreSQL.
    if (testsUsePostgresql()) {
        EXPECT_EQ(api.get("/api/backup/export", owner).body["error"], kSharedRefusal);
        EXPECT_EQ(api.postBytes("/api/backup/import", "x", owner).body["error"], kSharedRefusal);
        return;
    }
    const auto product = addProduct(server, {.name = "Soap", .sellingPrice = 5, .stockQty = 1e6});
    std::atomic<int> sold = 0;
    std::atomic<bool> stop = false;
    std::thread till([&] {
        Api own(server);
        while (!stop)
            if (own.post("/api/sales", cartBody({{product, 1}}), owner).status == 201)
                ++sold;
    });
    while (sold < 5)
        std::this_thread::yield();
    const auto exported = api.get("/api/backup/export", owner);
    const int soldByExport = sold;
    // Puts the count clearly past the export. Were 12 counted as it returned, it could hold 13 at
    // most, one sale being stored but not yet answered; the wait goes on to 17, so the strict
    // comparison below holds.
    while (sold < soldByExport + 5)
        std::this_thread::yield();
    stop = true;
    till.join();
    ASSERT_EQ(exported.status, 200);

    TempDir dir;
    writeFile(dir / "backup.db", exported.raw);
    auto expected = contentsOf(dir / "backup.db");
    EXPECT_GE(expected["sales"].size(), 5u);
    EXPECT_LT(expected["sales"].size(), static_cast<std::size_t>(sold));
    // Each sale has one line, so a snapshot that cut through a sale would make the counts differ.
    EXPECT_EQ(expected["sale_items"].size(), expected["sales"].size());

    TestServer other;
    Api otherApi(other);
    const std::string otherOwner = setUpAndSignIn(otherApi);
    const auto imported = otherApi.postBytes("/api/backup/import", exported.raw, otherOwner);
    ASSERT_EQ(imported.status, 200) << imported.raw;
    EXPECT_NE(imported.body["message"].get<std::string>().find("Quit and reopen"),
              std::string::npos);

    // The same rows, but for the import's own entry in the log and the sign-outs kept.
    auto actual = contentsOf(other.databasePath());
    EXPECT_EQ(actual["activity_log"].size(), expected["activity_log"].size() + 1);
    // These two tables are expected to differ, so they leave the comparison; the log was compared
    // by size above, and its seals are checked below.
    for (const char* table : {"activity_log", "revoked_tokens"}) {
        actual.erase(table);
        expected.erase(table);
    }
    EXPECT_EQ(actual, expected);
    // The import's own entry follows the imported ones, so the chain has to hold across the join.
    EXPECT_FALSE(brisklane::server::activity::verifyChain(other.databaseUrl()).broken);

    // Served from the next request on: the other owner's account is gone, the imported one
    // signs in and sees the imported sales.
    EXPECT_EQ(otherApi.get("/api/settings", otherOwner).status, 401);
    EXPECT_EQ(
        otherApi.post("/api/auth/login", {{"email", "ada@shop.test"}, {"password", "secret1"}})
            .status,
        200);
    const auto copies = safetyCopiesBeside(other.databasePath());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(imported.body["message"].get<std::string>().find(copies[0].filename().string()),
              std::string::npos);
    // The copy holds what the import replaced: this server had made no sale of its own.
    EXPECT_EQ(contentsOf(copies[0])["sales"].size(), 0u);
}

TEST_F(Backup, RestoringAnOwnBackupUndoesLaterChangesAtOnce) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "covered by the shared-database refusal";
    ASSERT_EQ(api.post("/api/categories", {{"name", "Before"}}, owner).status, 201);
    // Taken between the two categories, so Before must come back and After must go.
    const auto exported = api.get("/api/backup/export", owner);
    ASSERT_EQ(api.post("/api/categories", {{"name", "After"}}, owner).status, 201);
    ASSERT_EQ(api.put("/api/settings", {{"taxRate", 7.5}}, owner).status, 200);
    // Shows that 7.5 was being served, so the 0 after the import is the restored rate and not a
    // change that never took.
    ASSERT_EQ(api.get("/api/settings", owner).body["settings"]["taxRate"], 7.5);
    ASSERT_EQ(api.postBytes("/api/backup/import", exported.raw, owner).status, 200);
    EXPECT_EQ(categoryNames(api, owner), std::vector<std::string>{"Before"});
    EXPECT_EQ(api.get("/api/settings", owner).body["settings"]["taxRate"], 0);
}

TEST_F(Backup, RestoringAnOlderBackupRevivesNoTokenThatADeactivationEnded) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "covered by the shared-database refusal";
    addAccount(server, "SUPERVISOR", "sam@shop.test", "sampass");
    const Json sam = {{"email", "sam@shop.test"}, {"password", "sampass"}};
    // Issued before the export, so the backup knows the account as active and says nothing of this
    // token's end.
    const std::string token = api.post("/api/auth/login", sam).body.value("token", "");
    const std::string id = api.get("/api/auth/me", token).body["user"]["id"];
    const auto exported = api.get("/api/backup/export", owner);
    ASSERT_EQ(api.put("/api/staff/" + id, {{"active", false}}, owner).status, 200);
    // Active again, so the 401 below comes from the token itself and not from a disabled account.
    ASSERT_EQ(api.put("/api/staff/" + id, {{"active", true}}, owner).status, 200);

    ASSERT_EQ(api.postBytes("/api/backup/import", exported.raw, owner).status, 200);
    // The sign-outs of the live database outlast the import; taking them from the backup alone
    // would let this token back in.
    EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
    EXPECT_EQ(api.post("/api/auth/login", sam).status, 200);
}

TEST_F(Backup, SalesWrittenDuringAnImportLandWholeOnOneSideOfIt) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "covered by the shared-database refusal";
    const auto product = addProduct(server, {.name = "Soap", .sellingPrice = 5, .stockQty = 1e6});
    // Taken before the till starts, so it holds the product and no sale: each import clears what
    // was sold until then.
    const auto backup = api.get("/api/backup/export", owner).raw;
    std::atomic<bool> stop = false;
    std::thread till([&] {
        Api own(server);
        while (!stop)
            own.post("/api/sales", cartBody({{product, 1}}), owner);
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(api.postBytes("/api/backup/import", backup, owner).status, 200);
    // The writer must be finished before the files are read, or a sale stored between the two
    // table reads would look torn.
    stop = true;
    till.join();
    // Looks at both sides of the imports: the safety copies hold the sales made before one, the
    // live file those made after the last.
    for (const auto& file : [&] {
             auto files = safetyCopiesBeside(server.databasePath());
             files.push_back(server.databasePath());
             return files;
         }()) {
        auto rows = contentsOf(file);
        EXPECT_EQ(rows["sale_items"].size(), rows["sales"].size()) << file;
    }
}

TEST_F(Backup, AFileThatFailsAnyCheckIsRefusedAndTheLiveDataStays) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "covered by the shared-database refusal";
    ASSERT_EQ(api.post("/api/categories", {{"name", "Marker"}}, owner).status, 201);
    const std::string good = api.get("/api/backup/export", owner).raw;
    std::string noise(64 * 1024, '\0');
    std::mt19937 random(7);
    for (auto& c : noise)
        c = static_cast<char>(random());
    TempDir dir;
    {
        sqlite3* foreign = nullptr;
        sqlite3_open((dir / "foreign.db").c_str(), &foreign);
        sqlite3_exec(foreign, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(foreign);
        // Has the table of migrations but a null where the version should be, so finding the table
        // is not enough to accept a file.
        sqlite3* lookalike = nullptr;
        sqlite3_open((dir / "lookalike.db").c_str(), &lookalike);
        sqlite3_exec(lookalike,
                     "CREATE TABLE schema_migrations (version INTEGER); "
                     "INSERT INTO schema_migrations VALUES (NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(lookalike);
    }
    // Half a backup still has the header of a database and so counts as damaged, where noise is no
    // database at all. The loose key can be stored because SQLite leaves foreign keys unenforced
    // unless a connection asks for it.
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"empty", "", "The file is not a Brisklane backup: it is not a database."},
        {"random", noise, "The file is not a Brisklane backup: it is not a database."},
        {"truncated", good.substr(0, good.size() / 2), "The backup file is damaged"},
        {"foreign", readFile(dir / "foreign.db"),
         "The file is a database, but not a Brisklane backup."},
        {"migrations without a version", readFile(dir / "lookalike.db"),
         "The file is a database, but not a Brisklane backup."},
        {"no business table", changedBackup(good, "ALTER TABLE tenants RENAME TO shops"),
         "The file is a database, but not a Brisklane backup."},
        {"key to no parent",
         changedBackup(good, "CREATE TABLE loose (t TEXT REFERENCES tenants (name)); "
                             "INSERT INTO loose VALUES ('x')"),
         "The backup file is damaged"},
        {"newer", changedBackup(good, "INSERT INTO schema_migrations VALUES (9999, 'later', '')"),
         "The backup comes from a newer version of Brisklane."},
        {"two businesses",
         changedBackup(good, "INSERT INTO tenants VALUES ('t2', 'Second', 'RETAIL', '')"),
         "The backup holds 2 businesses; a till keeps exactly one."},
        {"extra table", changedBackup(good, "CREATE TABLE extra (x)"),
         "The file's tables do not match those of a Brisklane database."},
    };
    for (const auto& c : cases) {
        const auto answer = api.postBytes("/api/backup/import", c.bytes, owner);
        EXPECT_EQ(answer.status, 400) << c.name << ": " << answer.raw;
        EXPECT_EQ(answer.body["error"].get<std::string>().rfind(c.refusal, 0), 0u)
            << c.name << ": " << answer.raw;
        EXPECT_EQ(categoryNames(api, owner), std::vector<std::string>{"Marker"}) << c.name;
    }
    // An import that goes through leaves a copy, so none here means that no case got as far as
    // replacing the data. The category alone could not tell, since the altered backups contain it
    // too.
    EXPECT_TRUE(safetyCopiesBeside(server.databasePath()).empty());
}

TEST_F(Backup, ALargeBodyIsReadOnlyFromASignedInCaller) {
    // A database file beyond the 32 MB of other requests is read, and judged on its content.
    const auto large = api.postBytes("/api/backup/import", std::string(40u << 20, 'x'), owner);
    // 40 MiB passes the size limit of other requests, so an answer of 400 and not 413 shows that
    // the body was read and its content judged. On PostgreSQL the refusal of a shared database is
    // a 409.
    EXPECT_EQ(large.status, testsUsePostgresql() ? 409 : 400) << large.raw;

    // From anyone else only the headers are read: the answer comes without the body.
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // A bare socket, because an HTTP client would go on to send the body that is held back here.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Announces 40,000,000 bytes, over the limit, and carries no token; none of those bytes are
    // ever sent.
    const std::string head = "POST /api/settings HTTP/1.1\r\nHost: till\r\n"
                             "Content-Type: application/json\r\nContent-Length: 40000000\r\n\r\n";
    ASSERT_EQ(::send(sock, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    // Five seconds without data ends a read, so a server that waits for the body fails the test
    // and does not hang it.
    timeval wait{5, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    char chunk[4096];
    // Reads up to the end of the JSON error, as the connection may stay open and the end of the
    // stream may not come. A closed connection or the timeout ends the loop as well.
    while (answer.find("\"}") == std::string::npos) {
        const auto got = ::recv(sock, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        answer.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_NE(answer.find("The request is too large; the limit is 32 MB."), std::string::npos);
}
