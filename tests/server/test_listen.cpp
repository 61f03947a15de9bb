// Listening: a port already served by one service is refused to a second one, and so is a
// shared database that another service process already serves.

#include "db/migrations.h"
#include "http/service.h"
#include "support/test_server.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace brisklane;

namespace {

server::ServiceConfig secondService(const brisklane::testing::TestServer& running,
                                    std::string databaseUrl) {
    server::ServiceConfig config;
    config.host = "127.0.0.1";
    config.port = running.port();
    config.databaseUrl = std::move(databaseUrl);
    config.jwtSecret = running.jwtSecret();
    return config;
}

} // namespace

TEST(Listen, ASecondServiceOnABusyPortFailsToBind) {
    brisklane::testing::TestServer running;
    brisklane::testing::TestDatabase own;
    server::db::migrateDeploy(own.url());
    server::Service second(secondService(running, own.url()));
    EXPECT_THROW(second.bind(), std::runtime_error);
}

TEST(Listen, ASharedDatabaseServesOneServiceProcessOnly) {
    brisklane::testing::TestServer running;
    if (!brisklane::testing::testsUsePostgresql())
        return; // an SQLite file belongs to the till that starts its service
    try {
        server::Service second(secondService(running, running.databaseUrl()));
        ADD_FAILURE() << "a second service started on a database already served";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Another brisklane-server already serves"),
                  std::string::npos)
            << e.what();
    }
}
