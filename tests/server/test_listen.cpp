// Listening: a port already served by one service is refused to a second one.

#include "http/service.h"
#include "support/test_server.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace brisklane;

TEST(Listen, ASecondServiceOnABusyPortFailsToBind) {
    brisklane::testing::TestServer running;
    server::ServiceConfig config;
    config.host = "127.0.0.1";
    config.port = running.port();
    config.databaseUrl = running.databaseUrl();
    config.jwtSecret = running.jwtSecret();
    server::Service second(config);
    EXPECT_THROW(second.bind(), std::runtime_error);
}
