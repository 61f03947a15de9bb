/*
 * Tests the test helpers themselves: folder clean-up, port choice, the scripted fake service and
 * the start of the real one. Servers run inside this process, and an httplib client calls them
 * over loopback. For the fake service, the recorded requests are then compared with what the
 * client sent.
 */
#include "support/fake_service.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace brisklane::testing;

TEST(TempDir, ExistsWhileAliveAndIsRemovedWithItsContents) {
    // Holds a copy of the path, because `dir` is already gone when its removal is checked.
    std::filesystem::path kept;
    {
        TempDir dir;
        kept = dir.path();
        ASSERT_TRUE(std::filesystem::is_directory(kept));
        std::filesystem::create_directories(dir / "a" / "b");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the folder is removed.
        std::ofstream(dir / "a" / "b" / "file.txt") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(FreePort, GivesAPortThatAcceptsConnections) {
    const int port = freePort();
    ASSERT_GT(port, 0);
    httplib::Server server;
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Binding before the thread exists lets this assertion return early without leaving a joinable
    // thread behind.
    ASSERT_TRUE(server.bind_to_port("127.0.0.1", port));
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    httplib::Client client("127.0.0.1", port);
    const auto res = client.Get("/ping");
    // The server is stopped and joined before the result is asserted: a failed ASSERT returns at
    // once, and destroying a joinable thread would end the program.
    server.stop();
    t.join();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "pong");
}

TEST(FakeService, AnswersAsScriptedAndRecordsTheRequestExactly) {
    FakeService fake;
    // The route is scripted with the decoded path and no query; the request below sends the space
    // as %20 and adds a query.
    fake.on("POST", "/api/things/a b", 201, R"({"ok":true})");

    httplib::Client client("127.0.0.1", fake.port());
    httplib::Headers headers{{"x-terminal-id", "till-123456"}, {"Authorization", "Bearer t0k"}};
    // The explicit length carries the body past its embedded null: 16 bytes of JSON (é takes two),
    // the null, four for `tail` and the literal's own final null make 22. Without it the string
    // would stop after 16.
    const std::string body("{\"name\":\"caf\xc3\xa9\"}\0tail", 22);
    const auto res =
        client.Post("/api/things/a%20b?from=2025-01-01&q=x%2Fy", headers, body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    EXPECT_EQ(res->body, R"({"ok":true})");

    const auto rec = fake.lastRequest();
    EXPECT_EQ(rec.method, "POST");
    // `target` and `query` keep the escapes as sent, while `path` and `params` are decoded: x%2Fy
    // stays in the query but becomes x/y as a parameter.
    EXPECT_EQ(rec.target, "/api/things/a%20b?from=2025-01-01&q=x%2Fy");
    EXPECT_EQ(rec.path, "/api/things/a b");
    EXPECT_EQ(rec.query, "from=2025-01-01&q=x%2Fy");
    EXPECT_EQ(rec.params.find("q")->second, "x/y");
    // The header was sent in lower case, so this lookup and the next show that names match
    // whatever their case.
    EXPECT_EQ(rec.header("X-Terminal-Id"), "till-123456");
    EXPECT_EQ(rec.header("authorization"), "Bearer t0k");
    EXPECT_EQ(rec.header("content-type"), "application/json");
    EXPECT_EQ(rec.body, body);
}

TEST(FakeService, UnscriptedRoutesAnswer404AndStatusesAreKept) {
    FakeService fake;
    fake.on("GET", "/boom", 500, "<html>oops</html>", "text/html");
    httplib::Client client("127.0.0.1", fake.port());
    EXPECT_EQ(client.Get("/nothing")->status, 404);
    const auto boom = client.Get("/boom");
    EXPECT_EQ(boom->status, 500);
    EXPECT_EQ(boom->get_header_value("Content-Type"), "text/html");
    // The request answered with 404 is recorded too, which makes two.
    EXPECT_EQ(fake.requests().size(), 2u);
    EXPECT_FALSE(fake.lastRequest().hasHeader("Authorization"));
}

TEST(TestServer, ServesHealthOnItsOwnPort) {
    TestServer server;
    httplib::Client client("127.0.0.1", server.port());
    const auto res = client.Get("/health");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"status":"ok"})");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(server.databaseUrl().rfind("file:/", 0), 0u);
    EXPECT_EQ(server.jwtSecret().size(), 64u);
}
