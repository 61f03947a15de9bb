// Cloud sync between two real services on loopback: a till's service sending copies of its
// database, and a service receiving them from the businesses it has given a sync key.

#include "db/migrations.h"
#include "service_fixture.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "sync/sync_keys.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>

using namespace brisklane::testing;
namespace server = brisklane::server;
using brisklane::server::sync::CloudSyncConfig;
using brisklane::server::sync::SyncReceiverConfig;

namespace {

// Used on both sides: the till sends it, and the receiver is told to accept it for the till's
// business.
const std::string kKey = "a-sync-key-of-at-least-thirty-two-characters";

// Call this after setUpAndSignIn, which creates the business. It reads a single id, so it suits a
// database that holds just one.
std::string tenantOf(const TestServer& server) {
    std::string id;
    *server::db::openSession(server.databaseUrl()) << "SELECT id FROM tenants", soci::into(id);
    return id;
}

/// A copy of a till's database holding one business of that name, whatever the run's engine.
std::string tillCopy(const std::string& businessId, const std::string& name = "Corner Shop") {
    // The false asks for SQLite, because a copy is a database file and sqlitePath() is read below.
    TestDatabase till(false);
    server::db::migrateDeploy(till.url());
    {
        // The inner scope closes the session before the file is read, so that no open connection
        // still holds part of the data outside the main file.
        auto sql = server::db::openSession(till.url());
        *sql << "INSERT INTO tenants VALUES (:id, :name, 'RETAIL', '2026-01-01')",
            soci::use(businessId), soci::use(name);
    }
    // Binary mode keeps the bytes as they are. The result is a string of its own and does not
    // depend on the test database, which goes at the end of this function.
    std::ifstream in(till.sqlitePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns the null of a till that has never synced into an empty optional, so callers can test it
// like a bool.
std::optional<Json> lastSyncedAt(Api& api, const std::string& token) {
    const auto settings = api.get("/api/settings", token).body["settings"];
    if (settings["lastSyncedAt"].is_null())
        return std::nullopt;
    return settings["lastSyncedAt"];
}

/// The business name held by a kept copy.
std::string businessIn(const std::filesystem::path& copy) {
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file. If the copy is absent, no statement is
    // prepared, the step does not give a row, and the name comes back empty, which fails the
    // caller's comparison.
    sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM tenants", -1, &stmt, nullptr);
    // The text belongs to the statement and is gone once that is finalized, so it is copied into
    // the string first.
    std::string name = sqlite3_step(stmt) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                           : "";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return name;
}

// With port 0 the test does not choose a port and asks receiver.port() afterwards. A fixed port is
// for a receiver that has to appear where a till is already sending.
TestServerOptions receiverAt(const TempDir& store, int port = 0) {
    return {.syncReceiver = {store.path().string()}, .port = port};
}

// The address is plain HTTP on loopback, so no CA file is needed. The delay of one second lets a
// retry happen within the time a test waits.
TestServerOptions tillSendingTo(int port) {
    return {.cloudSync = {.apiUrl = "http://127.0.0.1:" + std::to_string(port),
                          .key = kKey,
                          .caFile = {},
                          .retryDelay = std::chrono::seconds(1)}};
}

} // namespace

// The receiver starts first because the till needs its port. The key is accepted later, since the
// business id it belongs to exists only after the till has been set up.
TEST(CloudSync, ATillsCopyReachesTheReceiverWhichKeepsItsBusinessLatest) {
    TempDir store;
    TestServer receiver(receiverAt(store));
    if (testsUsePostgresql()) {
        // A till on a shared PostgreSQL database does not send copies, so a cloud address there
        // must stop the start and not be ignored silently.
        EXPECT_THROW(TestServer{tillSendingTo(receiver.port())}, std::runtime_error);
        return;
    }
    TestServer till(tillSendingTo(receiver.port()));
    Api api(till);
    const std::string owner = setUpAndSignIn(api);
    receiver.acceptSyncKey(tenantOf(till), kKey);
    EXPECT_FALSE(lastSyncedAt(api, owner));

    // The request answers after the copy has been delivered, so the time and the file can be
    // checked without waiting.
    const auto synced = api.post("/api/settings/sync-now", Json::object(), owner);
    ASSERT_EQ(synced.status, 200) << synced.raw;
    EXPECT_TRUE(synced.body["settings"]["lastSyncedAt"].is_string());
    EXPECT_EQ(lastSyncedAt(api, owner), synced.body["settings"]["lastSyncedAt"]);
    EXPECT_EQ(businessIn(store / (tenantOf(till) + ".db")), "Corner Shop");
}

// The till is pointed at a port where nothing listens yet. A receiver later starts on that same
// port, and the copy must arrive without anyone asking again.
TEST(CloudSync, ACopyWhoseReceiverIsDownIsSentOnceItIsBack) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "a shared database does not send copies";
    const int port = freePort();
    TestServer till(tillSendingTo(port));
    Api api(till);
    const std::string owner = setUpAndSignIn(api);

    // A 502 puts the failure with the other service. The till itself keeps working, and its last
    // synced time must stay empty.
    const auto failed = api.post("/api/settings/sync-now", Json::object(), owner);
    EXPECT_EQ(failed.status, 502);
    const std::string error = failed.body["error"];
    EXPECT_EQ(error.rfind("The cloud dashboard could not be reached", 0), 0u) << error;
    EXPECT_NE(error.find("It will be tried again later."), std::string::npos) << error;
    EXPECT_FALSE(lastSyncedAt(api, owner));

    TempDir store;
    TestServer receiver(receiverAt(store, port));
    receiver.acceptSyncKey(tenantOf(till), kKey);
    // Looks up to 200 times at 100 ms, at least 20 seconds in all. It never calls sync-now, so a
    // time that appears can only come from the till's own retry.
    EXPECT_TRUE([&] {
        for (int i = 0; i < 200 && !lastSyncedAt(api, owner); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return lastSyncedAt(api, owner).has_value();
    }());
    EXPECT_EQ(businessIn(store / (tenantOf(till) + ".db")), "Corner Shop");
}

TEST(CloudSync, SyncNowIsRefusedWithoutACloudAddressAndWhenFullyOffline) {
    TestServer unset;
    Api api(unset);
    const std::string owner = setUpAndSignIn(api);
    const auto answer = api.post("/api/settings/sync-now", Json::object(), owner);
    EXPECT_EQ(answer.status, 409);
    EXPECT_EQ(answer.body["error"], "Cloud sync is not set up for this till.");
    // The second half needs a till with a cloud address, which does not start on PostgreSQL.
    if (testsUsePostgresql())
        return;

    // Nothing listens on this port, so an attempt to send would end in 502. The 409 below shows
    // that the offline setting was checked before any connection was tried.
    TestServer offline(tillSendingTo(freePort()));
    Api offlineApi(offline);
    const std::string offlineOwner = setUpAndSignIn(offlineApi);
    ASSERT_EQ(
        offlineApi.put("/api/settings", {{"offlineMode", "FULLY_OFFLINE"}}, offlineOwner).status,
        200);
    const auto refused = offlineApi.post("/api/settings/sync-now", Json::object(), offlineOwner);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body["error"], "Cloud sync is off in fully offline mode.");
}

// Goes through the life of a key: no key for any business, one key for each of two, misuse in
// several forms, and one key removed while the service runs.
TEST(CloudSync, TheReceiverKeepsABusinessCopyOnlyWhenSentWithThatBusinessKey) {
    TempDir store;
    TestServer receiver(receiverAt(store));
    Api api(receiver);
    const std::string shopA = "0b4c8a52-7f44-4c1e-9d7e-2f7a4d1c9e10";
    const std::string shopB = "1c2d3e4f-0000-4000-8000-000000000000";
    const std::string copyB = tillCopy(shopB);
    // Sends no user token. The key in the Authorization header and the business id beside it are
    // all the receiver has to go by.
    auto upload = [&](const std::string& bytes, const std::string& key, const std::string& id) {
        return api.postBytes("/api/sync/upload", bytes, {},
                             {{"Authorization", "Bearer " + key}, {"X-Business-Id", id}});
    };
    // Until some business has a key, the address answers 404, as if receiving were switched off.
    const auto off = upload(copyB, kKey, shopB);
    EXPECT_EQ(off.status, 404) << off.raw;
    EXPECT_EQ(off.body["error"], "This service does not receive cloud copies.");

    std::string keyA, keyB;
    {
        // Written straight to the database while the receiver runs, so the uploads below also show
        // that new keys count without a restart.
        const auto sql = server::db::openSession(receiver.databaseUrl());
        keyA = server::sync::addSyncKey(*sql, shopA);
        keyB = server::sync::addSyncKey(*sql, shopB);
    }
    ASSERT_EQ(upload(copyB, keyB, shopB).status, 200);
    const auto keptB = store / (shopB + ".db");
    EXPECT_EQ(businessIn(keptB), "Corner Shop");

    // Has the right business id but another name. If one of the refused uploads were stored after
    // all, the kept copy would read "Forged Shop".
    const std::string forgedB = tillCopy(shopB, "Forged Shop");
    // Each case breaks one thing and leaves the rest valid. In "another business's copy" the key
    // and the id agree, but the database inside belongs to shopA. In "path as id" the id would
    // lead out of the store folder if it were used as a file name.
    const struct {
        const char* name;
        std::string bytes, key, id;
        int status;
        const char* error;
    } refusals[] = {
        {"another business's key", forgedB, keyA, shopB, 401, "The sync key is not valid."},
        {"no key", forgedB, "", shopB, 401, "The sync key is not valid."},
        {"a key sent without its business", forgedB, keyB, "", 400,
         "The business id (X-Business-Id) is missing or not valid."},
        {"path as id", forgedB, keyB, "../" + shopB, 400,
         "The business id (X-Business-Id) is missing or not valid."},
        {"another business's copy", tillCopy(shopA), keyB, shopB, 400,
         "The copy holds a different business than X-Business-Id names."},
        {"not a database", "hello", keyB, shopB, 400,
         "The file is not a Brisklane backup: it is not a database."},
    };
    for (const auto& r : refusals) {
        const auto answer = upload(r.bytes, r.key, r.id);
        EXPECT_EQ(answer.status, r.status) << r.name << ": " << answer.raw;
        EXPECT_EQ(answer.body["error"], r.error) << r.name;
    }
    EXPECT_EQ(businessIn(keptB), "Corner Shop");
    // Exactly one file, so the refused uploads left neither a copy under another name nor a partly
    // written one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.path()),
                            std::filesystem::directory_iterator()),
              1);

    // A removed key stops working at once, without a restart; other businesses' keys go on.
    {
        const auto sql = server::db::openSession(receiver.databaseUrl());
        EXPECT_TRUE(server::sync::removeSyncKey(*sql, shopB));
    }
    const auto removed = upload(forgedB, keyB, shopB);
    // The key was accepted a moment ago, so the receiver must look it up for each upload and not
    // remember it from its start.
    EXPECT_EQ(removed.status, 401) << removed.raw;
    EXPECT_EQ(businessIn(keptB), "Corner Shop");
    // shopA still has a key, so the receiver goes on receiving and does not fall back to 404.
    EXPECT_EQ(upload(tillCopy(shopA), keyA, shopA).status, 200);
}

// The service checks its sync settings as it starts. The failure reaches the test as an exception
// from the TestServer constructor, not from a later request.
TEST(CloudSync, AServiceWithAnUnusableSyncSettingDoesNotStart) {
    const std::vector<std::pair<const char*, TestServerOptions>> cases = {
        {"cloud address without key",
         {.cloudSync =
              {.apiUrl = "http://127.0.0.1:9", .key = "", .caFile = {}, .retryDelay = {}}}},
    };
    for (const auto& [name, options] : cases)
        EXPECT_THROW(TestServer{options}, std::runtime_error) << name;
}
