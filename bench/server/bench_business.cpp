#include "bench_business.h"

#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace brisklane::bench {

void waitUntilServing(httplib::Client& client) {
    while (!client.Get("/health"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string setUpAndSignIn(httplib::Client& client) {
    const nlohmann::json setup{{"businessName", "Bench"},
                               {"businessProfile", "RETAIL"},
                               {"ownerName", "Bench"},
                               {"ownerEmail", ownerEmail},
                               {"ownerPassword", ownerPassword}};
    client.Post("/api/setup", setup.dump(), "application/json");
    const nlohmann::json credentials{{"email", ownerEmail}, {"password", ownerPassword}};
    const auto login = client.Post("/api/auth/login", credentials.dump(), "application/json");
    return nlohmann::json::parse(login->body).at("token");
}

} // namespace brisklane::bench
