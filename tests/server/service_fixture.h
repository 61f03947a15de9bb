#pragma once

// Helpers for the HTTP-level tests: a client for the in-process service, the first-run setup,
// and staff accounts of any role made straight in the database.

#include "auth/account_store.h"
#include "auth/auth_service.h"
#include "auth/password_hash.h"
#include "auth/token_signer.h"
#include "core/json.h"
#include "db/database.h"
#include "http/service.h"
#include "support/test_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <soci/soci.h>
#include <string>
#include <thread>

namespace brisklane::testing {

using server::Json;

struct Answer {
    int status = 0;
    Json body;
    std::string raw;
};

/// Talks JSON to a service; every request carries the till's terminal id.
class Api {
public:
    explicit Api(const TestServer& server, std::string terminalId = "till-654321")
        : m_client("127.0.0.1", server.port())
        , m_terminalId(std::move(terminalId)) {
        m_client.set_read_timeout(30);
    }

    Answer send(const std::string& method, const std::string& path, const std::string& token = {},
                const std::string& body = {}) {
        httplib::Headers headers{{"x-terminal-id", m_terminalId}};
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        auto res = method == "GET"    ? m_client.Get(path, headers)
                   : method == "POST" ? m_client.Post(path, headers, body, "application/json")
                   : method == "PUT"  ? m_client.Put(path, headers, body, "application/json")
                                      : m_client.Delete(path, headers);
        return answerOf(res);
    }

    /// A POST whose body is the bytes as they are (a database file).
    Answer postBytes(const std::string& path, const std::string& bytes,
                     const std::string& token = {}, httplib::Headers headers = {}) {
        headers.emplace("x-terminal-id", m_terminalId);
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        auto res = m_client.Post(path, headers, bytes, "application/octet-stream");
        return answerOf(res);
    }

    Answer get(const std::string& path, const std::string& token = {}) {
        return send("GET", path, token);
    }
    Answer post(const std::string& path, const Json& body, const std::string& token = {}) {
        return send("POST", path, token, body.dump());
    }
    Answer put(const std::string& path, const Json& body, const std::string& token = {}) {
        return send("PUT", path, token, body.dump());
    }
    Answer del(const std::string& path, const std::string& token = {}) {
        return send("DELETE", path, token);
    }
    /// A POST with an Idempotency-Key header, none when `key` is empty.
    Answer postWithKey(const std::string& path, const Json& body, const std::string& token,
                       const std::string& key) {
        httplib::Headers headers{{"x-terminal-id", m_terminalId},
                                 {"Authorization", "Bearer " + token}};
        if (!key.empty())
            headers.emplace("Idempotency-Key", key);
        return answerOf(m_client.Post(path, headers, body.dump(), "application/json"));
    }

private:
    static Answer answerOf(const httplib::Result& res) {
        if (!res)
            return {0, Json(), "no answer: " + httplib::to_string(res.error())};
        return {res->status, Json::parse(res->body, nullptr, false), res->body};
    }

    httplib::Client m_client;
    std::string m_terminalId;
};

inline Json ownerSetup(const std::string& profile = "RETAIL") {
    return Json{{"businessName", "Corner Shop"},
                {"businessProfile", profile},
                {"ownerName", "Ada Owner"},
                {"ownerEmail", "ada@shop.test"},
                {"ownerPassword", "secret1"}};
}

/// Runs the first-run setup and signs the owner in; gives the owner's token.
inline std::string setUpAndSignIn(Api& api) {
    const auto setup = api.post("/api/setup", ownerSetup());
    EXPECT_EQ(setup.status, 201) << setup.raw;
    const auto login =
        api.post("/api/auth/login", {{"email", "ada@shop.test"}, {"password", "secret1"}});
    EXPECT_EQ(login.status, 200) << login.raw;
    return login.body.value("token", "");
}

/// Adds an account of the role to the owner's business, straight in the database (staff
/// routes come later), and gives a token for it. The password hash is real only when asked.
inline std::string addAccount(const TestServer& server, const std::string& role,
                              const std::string& email, const std::string& password = {}) {
    const auto sql = server::db::openSession(server.databaseUrl());
    std::string tenantId;
    *sql << "SELECT id FROM tenants", soci::into(tenantId);
    const auto account = server::auth::createAccount(
        *sql, {tenantId, role + " person", email, *server::auth::roleFromName(role),
               password.empty() ? "not-a-hash" : server::auth::hashPassword(password)});
    return server::auth::TokenSigner(server.jwtSecret()).issue(account.id, tenantId).token;
}

/// Runs one SQL statement on the service's database.
inline void runSql(const TestServer& server, const std::string& statement) {
    const auto sql = server::db::openSession(server.databaseUrl());
    *sql << statement;
}

/// Waits until the service has sealed every activity entry: PostgreSQL's are sealed after their
/// transactions end, SQLite's as they are written.
inline void waitUntilSealed(const TestServer& server) {
    const auto sql = server::db::openSession(server.databaseUrl());
    for (int waited = 0; waited < 1000; ++waited) {
        int unsealed = 0;
        *sql << "SELECT COUNT(*) FROM activity_log WHERE hash IS NULL", soci::into(unsealed);
        if (unsealed == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the activity log was not sealed within 10 s";
}

/// Changes an account as an account write does: the statement, then the sign-in service told.
inline void changeAccount(const TestServer& server, const std::string& accountId,
                          const std::string& statement) {
    runSql(server, statement);
    server.service().auth().accountChanged(accountId);
}

} // namespace brisklane::testing
