/*
 * Prepares a running service for load: waits for it, creates the business over HTTP and signs
 * accounts in for their tokens. The cashiers go directly into the database instead, copied from
 * the owner's row, so setUpAndSignIn must come before addCashiers. All accounts then pass through
 * the same signIn.
 */
#include "bench_business.h"

#include "db/database.h"

#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <soci/soci.h>
#include <stdexcept>
#include <thread>

namespace brisklane::bench {

void waitUntilServing(httplib::Client& client) {
    // Any HTTP response ends the wait, whatever its status; there is no time limit.
    while (!client.Get("/health"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string setUpAndSignIn(httplib::Client& client) {
    const nlohmann::json setup{{"businessName", "Bench"},
                               {"businessProfile", "RETAIL"},
                               {"ownerName", "Bench"},
                               {"ownerEmail", ownerEmail},
                               {"ownerPassword", ownerPassword}};
    // The setup's answer is not read here; if no owner came of it, signIn throws.
    client.Post("/api/setup", setup.dump(), "application/json");
    return signIn(client, ownerEmail);
}

std::string signIn(httplib::Client& client, const std::string& email) {
    const nlohmann::json credentials{{"email", email}, {"password", ownerPassword}};
    const auto answer = client.Post("/api/auth/login", credentials.dump(), "application/json");
    if (!answer || answer->status != 200)
        throw std::runtime_error("cannot sign in " + email);
    return nlohmann::json::parse(answer->body).at("token");
}

std::string cashierEmail(int till) {
    return "till" + std::to_string(till) + "@example.test";
}

void addCashiers(const std::string& databaseUrl, int tills) {
    const auto sql = server::db::openSession(databaseUrl);
    const std::string owner = ownerEmail;
    for (int i = 0; i < tills; ++i) {
        // Named variables, because soci::use binds by reference and the values must live until the
        // statement runs. The copied password_hash lets each cashier sign in with ownerPassword
        // without hashing again.
        const std::string n = std::to_string(i), id = "bench-cashier-" + n, code = "BENCH" + n,
                          name = "Cashier " + n, email = cashierEmail(i);
        *sql << "INSERT INTO accounts (id, tenant_id, staff_code, name, email, role, "
                "password_hash, active, created_at) SELECT :id, tenant_id, :code, :name, :email, "
                "'FRONT_DESK', password_hash, 1, created_at FROM accounts WHERE email = :owner",
            soci::use(id, "id"), soci::use(code, "code"), soci::use(name, "name"),
            soci::use(email, "email"), soci::use(owner, "owner");
    }
}

} // namespace brisklane::bench
