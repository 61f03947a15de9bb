#pragma once

#include <string>

namespace httplib {
class Client;
}

namespace brisklane::bench {

/// The owner the benchmarks' business is set up with.
inline constexpr const char* ownerEmail = "bench@example.test";
inline constexpr const char* ownerPassword = "benchpass";

/// Waits until the service answers its health address.
void waitUntilServing(httplib::Client& client);

/// Runs the first-run setup of a retail business and signs its owner in; gives the token.
std::string setUpAndSignIn(httplib::Client& client);

} // namespace brisklane::bench
