// Clients that never signed in, out to stall the service or exhaust its memory: bodies built to
// be slow to read, compressed bombs, chunked bodies of any case, heads a proxy would read
// otherwise, and idle or dripping connections by the hundred. Each is answered at once and the
// service goes on answering everyone else.

#include "service_fixture.h"
#include "support/gzip_text.h"
#include "support/raw_connection.h"

#include <thread>

using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

std::string objectWithKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

std::string request(const std::string& method, const std::string& path, const std::string& headers,
                    const std::string& body) {
    return method + " " + path + " HTTP/1.1\r\nHost: till\r\nConnection: close\r\n" + headers +
           (body.empty() ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n") +
           "\r\n" + body;
}

std::string statusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

class HostileClients : public ::testing::Test {
protected:
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // The answer to bytes sent on a connection of their own, sent whole or (with a head only)
    // before the body would go.
    std::string answerTo(const std::string& bytes, const std::string& from = "127.0.0.1") {
        RawConnection connection(server.port(), from);
        connection.send(bytes);
        return connection.receiveAnswer(20s);
    }
};

TEST_F(HostileClients, BodiesBuiltToBeSlowToReadAreRefusedInOnePass) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {objectWithKeys(100'000), "The request body has an object with more than 1,000 members."},
        {"{\"a\":" + std::string(50'000, '[') + std::string(50'000, ']') + "}",
         "The request body nests deeper than 32 levels."},
        {"{\"a\":[" +
             [] {
                 std::string zeros = "0";
                 for (int i = 1; i < 300'000; ++i)
                     zeros += ",0";
                 return zeros;
             }() +
             "]}",
         "The request body holds more than 200,000 values."},
    };
    for (const auto& [body, sentence] : cases) {
        const auto answer = api.send("POST", "/api/auth/login", "", body);
        EXPECT_EQ(answer.status, 400) << sentence;
        EXPECT_EQ(answer.body, Json({{"error", sentence}}));
    }
    EXPECT_EQ(api.get("/health").status, 200);
}

TEST_F(HostileClients, CompressedAndChunkedBodiesCountAsDecodedAndWaitForTheSender) {
    const std::string bomb = gzipped(std::string(256u << 20, ' '));
    ASSERT_LT(bomb.size(), 1u << 20);
    const std::string tooLarge = "The request is too large; the limit is 32 MB.";
    const std::string chunked = "Transfer-Encoding: Chunked\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::string status;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {"a gzip bomb", request("POST", "/api/auth/login", "Content-Encoding: gzip\r\n", bomb),
         "HTTP/1.1 413 Payload Too Large", tooLarge},
        {"a gzip bomb from a signed-in till",
         request("PUT", "/api/settings",
                 "Content-Encoding: gzip\r\nAuthorization: Bearer " + owner + "\r\n", bomb),
         "HTTP/1.1 413 Payload Too Large", tooLarge},
        {"chunks to a route that needs a length, signed in",
         request("PUT", "/api/settings", chunked + "Authorization: Bearer " + owner + "\r\n", ""),
         "HTTP/1.1 411 Length Required", "The request must say its length (Content-Length)."},
        {"chunks from nobody", request("PUT", "/api/settings", chunked, ""),
         "HTTP/1.1 401 Unauthorized", "Sign in to continue."},
        {"a database file from nobody", request("POST", "/api/backup/import", chunked, ""),
         "HTTP/1.1 401 Unauthorized", "Sign in to continue."},
        {"a cloud copy to a service that takes none",
         request("POST", "/api/sync/upload", chunked + "X-Business-Id: abc\r\n", ""),
         "HTTP/1.1 404 Not Found", "This service does not receive cloud copies."},
        {"a length beyond what anyone may send",
         request("POST", "/api/auth/login", "Content-Length: 40000000\r\n", ""),
         "HTTP/1.1 413 Payload Too Large", tooLarge},
    };
    for (const auto& c : cases) {
        // The chunked and declared ones send their head only: the answer must not wait for more.
        const std::string answer = answerTo(c.bytes);
        EXPECT_EQ(statusLine(answer), c.status) << c.name;
        EXPECT_NE(answer.find(c.sentence), std::string::npos) << c.name << ": " << answer;
    }
    EXPECT_EQ(api.get("/api/settings", owner).status, 200);
}

TEST_F(HostileClients, HeadsThatAProxyWouldReadOtherwiseAreRefused) {
    for (const std::string& head : {
             std::string("GET /health HTTP/1.1\r\nHost : till\r\n\r\n"),
             std::string("GET /health HTTP/1.1\r\nHost: till\r\nX-A: 1\r\n  2\r\n\r\n"),
             std::string("POST /api/auth/login HTTP/1.1\r\nHost: till\r\nContent-Length: 2\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"),
         })
        EXPECT_EQ(statusLine(answerTo(head)), "HTTP/1.1 400 Bad Request") << head;
}

TEST_F(HostileClients, IdleAndDrippingConnectionsByTheHundredLeaveOthersAnswered) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 300; ++i)
        held.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
    for (int i = 0; i < 100; ++i) {
        held.push_back(
            std::make_unique<RawConnection>(server.port(), i % 2 ? "127.0.0.3" : "127.0.0.4"));
        held.back()->send("GET /health HTTP/1.1\r\nX-Slow: 1\r\n");
    }
    for (const auto& connection : held)
        ASSERT_TRUE(connection->isOpen());
    // 256 connections from one address is its share: the next is closed at once.
    RawConnection beyond(server.port(), "127.0.0.2");
    EXPECT_TRUE(beyond.closesWithin(5s));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(api.get("/health").status, 200);
        EXPECT_EQ(api.get("/api/settings", owner).status, 200);
        for (int d = 0; d < 100; ++d)
            held[300 + d]->send("X-Slow: 1\r\n");
    }
}

} // namespace
