#pragma once

#include <string>

namespace httplib {
class Client;
}

namespace brisklane::bench {

/// The owner the benchmarks' business is set up with; every account has the same password.
inline constexpr const char* ownerEmail = "bench@example.test";
inline constexpr const char* ownerPassword = "benchpass";

/// Waits until the service answers its health address.
void waitUntilServing(httplib::Client& client);

/// Runs the first-run setup of a retail business and signs its owner in; gives the token.
std::string setUpAndSignIn(httplib::Client& client);

/// Signs an account in with the benchmarks' password; gives the token. Throws when refused.
std::string signIn(httplib::Client& client, const std::string& email);

/// The email of the cashier of till `till` that addCashiers makes.
std::string cashierEmail(int till);

/// Puts one front-desk account per till straight into the database, as a shop with several
/// tills has: ids "bench-cashier-<i>", staff codes "BENCH<i>", the owner's password.
void addCashiers(const std::string& databaseUrl, int tills);

} // namespace brisklane::bench
