#include "http/service.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

int usage() {
    std::cerr << "usage: brisklane-server migrate deploy | serve\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace brisklane::server;
    if (argc == 3 && std::string_view(argv[1]) == "migrate" && std::string_view(argv[2]) == "deploy")
        return 0;
    if (argc != 2 || std::string_view(argv[1]) != "serve")
        return usage();

    ServiceConfig config;
    config.host = envOr("HOST", "127.0.0.1");
    config.port = std::atoi(envOr("PORT", "4100").c_str());
    config.databaseUrl = envOr("DATABASE_URL", "");
    config.jwtSecret = envOr("JWT_SECRET", "");
    try {
        Service service(config);
        const int port = service.bind();
        std::cout << "brisklane-server listening on " << config.host << ":" << port << std::endl;
        service.run();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
