// The HTTP server on its own, with short time limits and small caps: heads written as no HTTP
// library writes them, slow and idle clients, too many connections, bodies chunked, compressed
// and too large, and a stop while clients wait.

#include "support/gzip_text.h"
#include "support/raw_connection.h"
#include "transport/http_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace std::chrono_literals;
using brisklane::testing::gzipped;
using brisklane::testing::RawConnection;
namespace transport = brisklane::server::transport;

namespace {

transport::ServerLimits shortLimits() {
    transport::ServerLimits limits;
    limits.handshakeTime = 1s;
    limits.headTime = 1s;
    limits.idleTime = 1s;
    limits.maxConnectionsPerAddress = 4;
    limits.bodyMemoryBytes = 1 << 20;
    limits.bodyMemoryPerAddress = 512 << 10;
    limits.smallBodyBytes = 1 << 10;
    limits.requestThreads = 4;
    return limits;
}

transport::ServerHooks plainHooks() {
    return {
        .refuse =
            [](httplib::Response& response, int status, const std::string& sentence) {
                response.status = status;
                response.set_content(sentence, "text/plain");
            },
        .failed = [](const httplib::Request&, httplib::Response& response,
                     std::exception_ptr) { response.status = 500; },
        .answered = [](const httplib::Request&, const httplib::Response&,
                       std::chrono::steady_clock::duration) {},
    };
}

transport::Admission allowing(std::size_t bytes) {
    return [bytes](const httplib::Request&, httplib::Response&) {
        return std::optional(transport::BodyAllowance{bytes, "The body is too large.", false});
    };
}

std::string post(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: till\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class Transport : public ::testing::Test {
protected:
    Transport()
        : server({}, shortLimits(), plainHooks()) {
        server.routes().add(
            "GET", "/hello",
            [](const httplib::Request&, httplib::Response& response) {
                response.status = 200;
                response.set_content("hello", "text/plain");
            },
            allowing(0));
        server.routes().add(
            "POST", "/echo",
            [](const httplib::Request& request, httplib::Response& response) {
                response.status = 200;
                response.set_content(request.body, "text/plain");
            },
            allowing(64 << 10));
        server.routes().add(
            "POST", "/upload",
            [](const httplib::Request& request, httplib::Response& response) {
                response.status = 200;
                response.set_content(std::to_string(request.body.size()), "text/plain");
            },
            allowing(1 << 20));
        // Three pieces, then the end; ?fail cuts it off after the first.
        server.routes().add(
            "GET", "/stream",
            [](const httplib::Request& request, httplib::Response& response) {
                response.status = 200;
                const bool fail = request.has_param("fail");
                response.set_chunked_content_provider(
                    "text/csv", [fail, piece = 0](std::size_t, httplib::DataSink& sink) mutable {
                        if (fail && piece == 1)
                            throw std::runtime_error("the database went away");
                        const std::string text = "piece " + std::to_string(++piece) + "\n";
                        sink.write(text.data(), text.size());
                        if (piece == 3)
                            sink.done();
                        return true;
                    });
            },
            allowing(0));
        server.routes().setUnmatchedAdmission(allowing(64 << 10));
        port = server.bind("127.0.0.1", 0);
        serving = std::thread([this] { server.run(); });
        while (!server.isRunning())
            std::this_thread::sleep_for(1ms);
    }

    ~Transport() override {
        server.stop();
        serving.join();
    }

    // The status line of the answer to bytes sent on a fresh connection.
    std::string answerTo(const std::string& bytes, const std::string& from = "127.0.0.1") {
        RawConnection connection(port, from);
        connection.send(bytes);
        return connection.receiveAnswer(3s);
    }

    transport::HttpServer server;
    int port = 0;
    std::thread serving;
};

std::string statusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

TEST_F(Transport, HeadsThatAProxyCouldReadOtherwiseAreRefused) {
    const std::vector<std::pair<std::string, std::string>> heads{
        {"a space before a colon", "GET /hello HTTP/1.1\r\nHost : till\r\n\r\n"},
        {"a folded header", "GET /hello HTTP/1.1\r\nHost: till\r\nX-Note: a\r\n b\r\n\r\n"},
        {"a tab-folded header", "GET /hello HTTP/1.1\r\nHost: till\r\nX-Note: a\r\n\tb\r\n\r\n"},
        {"a bare line feed", "GET /hello HTTP/1.1\r\nHost: till\nX-Note: a\r\n\r\n"},
        {"a control character", "GET /hello HTTP/1.1\r\nHost: till\r\nX-Note: a\x01\r\n\r\n"},
        {"no version", "GET /hello\r\nHost: till\r\n\r\n"},
        {"a length and chunks", "POST /echo HTTP/1.1\r\nHost: till\r\nContent-Length: 3\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
        {"another transfer coding", "POST /echo HTTP/1.1\r\nHost: till\r\n"
                                    "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n"},
        {"two lengths", "POST /echo HTTP/1.1\r\nHost: till\r\nContent-Length: 3\r\n"
                        "Content-Length: 4\r\n\r\nabcd"},
        {"a length that is no number", "POST /echo HTTP/1.1\r\nHost: till\r\n"
                                       "Content-Length: 3x\r\n\r\nabc"},
        {"101 headers", "GET /hello HTTP/1.1\r\n" +
                            [] {
                                std::string fields;
                                for (int i = 0; i < 101; ++i)
                                    fields += "X-" + std::to_string(i) + ": 1\r\n";
                                return fields;
                            }() +
                            "\r\n"},
    };
    for (const auto& [name, head] : heads)
        EXPECT_EQ(statusLine(answerTo(head)), "HTTP/1.1 400 Bad Request") << name;
    EXPECT_EQ(statusLine(answerTo("GET /hello HTTP/1.1\r\nHost: till\r\nX-" +
                                  std::string(20000, 'a') + ": 1\r\n\r\n")),
              "HTTP/1.1 431 Request Header Fields Too Large");
    EXPECT_EQ(statusLine(answerTo("GET /hello HTTP/1.1\r\nHost: till\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST_F(Transport, SlowAndIdleClientsAreClosedAtTheirTimeAndKeptAliveOnesServed) {
    RawConnection keptAlive(port);
    for (int i = 0; i < 2; ++i) {
        keptAlive.send("GET /hello HTTP/1.1\r\nHost: till\r\n\r\n");
        EXPECT_NE(keptAlive.receive(2s, "hello").find("hello"), std::string::npos) << i;
    }
    // One header line every 300 ms never finishes the head within its second.
    RawConnection dripping(port);
    RawConnection idle(port);
    std::thread drip([&] {
        for (int i = 0; i < 8 && dripping.send("X-Line: " + std::to_string(i) + "\r\n"); ++i)
            std::this_thread::sleep_for(300ms);
    });
    EXPECT_TRUE(dripping.closesWithin(3s));
    EXPECT_TRUE(idle.closesWithin(3s));
    EXPECT_TRUE(keptAlive.closesWithin(4s));
    drip.join();
}

TEST_F(Transport, OneAddressGetsItsShareOfConnectionsAndTheOthersStillGetIn) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawConnection>(port, "127.0.0.9"));
    RawConnection fifth(port, "127.0.0.9");
    EXPECT_TRUE(fifth.closesWithin(2s));
    EXPECT_EQ(statusLine(answerTo("GET /hello HTTP/1.1\r\nHost: till\r\n\r\n", "127.0.0.10")),
              "HTTP/1.1 200 OK");
    held.pop_back();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(statusLine(answerTo("GET /hello HTTP/1.1\r\nHost: till\r\n\r\n", "127.0.0.9")),
              "HTTP/1.1 200 OK");
}

TEST_F(Transport, BodiesCountAgainstTheirLimitAsTheyAreDecoded) {
    const std::string text(50000, 'z');
    const std::string bomb = gzipped(std::string(8 << 20, '\0'));
    ASSERT_LT(bomb.size(), 64u << 10);
    struct Case {
        std::string name;
        std::string request;
        std::string status;
        std::string body;
    };
    const std::vector<Case> cases{
        {"chunks, whatever the case",
         "POST /echo HTTP/1.1\r\nHost: till\r\n"
         "Transfer-Encoding: Chunked\r\n\r\n"
         "3\r\nabc\r\n2;note=x\r\nde\r\n0\r\n\r\n",
         "HTTP/1.1 200 OK", "abcde"},
        {"gzip", post("/echo", "Content-Encoding: gzip\r\n", gzipped(text)), "HTTP/1.1 200 OK",
         text},
        {"a gzip bomb", post("/echo", "Content-Encoding: GZIP\r\n", bomb),
         "HTTP/1.1 413 Payload Too Large", "The body is too large."},
        {"chunks past the limit",
         "POST /echo HTTP/1.1\r\nHost: till\r\n"
         "Transfer-Encoding: chunked\r\n\r\n20000\r\n" +
             std::string(0x20000, 'y') + "\r\n0\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large", "The body is too large."},
        {"a declared length past the limit", post("/echo", "", std::string(70000, 'x')),
         "HTTP/1.1 413 Payload Too Large", "The body is too large."},
        {"brotli", post("/echo", "Content-Encoding: br\r\n", "abc"),
         "HTTP/1.1 415 Unsupported Media Type", ""},
        {"damaged gzip", post("/echo", "Content-Encoding: gzip\r\n", "not gzip at all"),
         "HTTP/1.1 400 Bad Request", ""},
        {"no route", post("/nowhere", "", "abc"), "HTTP/1.1 404 Not Found", ""},
    };
    for (const auto& c : cases) {
        const std::string answer = answerTo(c.request);
        EXPECT_EQ(statusLine(answer), c.status) << c.name;
        if (!c.body.empty()) {
            EXPECT_TRUE(answer.ends_with("\r\n\r\n" + c.body)) << c.name;
        }
    }
}

TEST_F(Transport, AClientThatAsksFirstIsToldToGoOnAndRequestsSentTogetherAreAnsweredInTurn) {
    RawConnection asking(port);
    asking.send("POST /echo HTTP/1.1\r\nHost: till\r\nExpect: 100-continue\r\n"
                "Content-Length: 5\r\n\r\n");
    EXPECT_EQ(asking.receive(2s, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    asking.send("hello");
    EXPECT_TRUE(asking.receive(2s, "hello").ends_with("hello"));

    RawConnection together(port);
    together.send(post("/echo", "", "first") + "GET /hello HTTP/1.1\r\nHost: till\r\n\r\n" +
                  post("/echo", "Connection: close\r\n", "third"));
    const std::string answers = together.receive(3s, "third");
    const auto first = answers.find("first");
    const auto second = answers.find("hello");
    const auto third = answers.find("third");
    EXPECT_NE(third, std::string::npos) << answers;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(together.closesWithin(2s));
}

TEST_F(Transport, LargeBodiesFromOneAddressTakeTurnsWithinItsShare) {
    const std::string half(300 << 10, 'h');
    RawConnection slow(port, "127.0.0.20");
    const std::string request = post("/upload", "", half + half.substr(0, 100 << 10));
    slow.send(request.substr(0, 1000));
    std::this_thread::sleep_for(200ms);
    // The first body holds 400 KB of the address's 512 KB while it arrives.
    EXPECT_EQ(statusLine(answerTo(post("/upload", "", half), "127.0.0.20")),
              "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(statusLine(answerTo(post("/upload", "", half), "127.0.0.21")), "HTTP/1.1 200 OK");
    slow.send(request.substr(1000));
    EXPECT_TRUE(slow.receive(2s, "409600").ends_with("409600"));
    EXPECT_EQ(statusLine(answerTo(post("/upload", "", half), "127.0.0.20")), "HTTP/1.1 200 OK");
}

TEST_F(Transport, AStopEndsWaitingConnectionsAndFinishesTheRest) {
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (const char* from : {"127.0.0.30", "127.0.0.31", "127.0.0.32"})
        waiting.push_back(std::make_unique<RawConnection>(port, from));
    waiting.front()->send("GET /hel");
    const auto started = std::chrono::steady_clock::now();
    server.stop();
    serving.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 900ms);
    for (const auto& connection : waiting)
        EXPECT_TRUE(connection->closesWithin(1s));
    serving = std::thread([] {});
}

} // namespace

TEST_F(Transport, AStreamedAnswerComesInChunksAndOneThatFailsIsCutOffNotEndedShort) {
    RawConnection connection(port);
    connection.send("GET /stream HTTP/1.1\r\nHost: till\r\n\r\n");
    const std::string whole = connection.receive(3s, "0\r\n\r\n");
    EXPECT_NE(whole.find("Transfer-Encoding: chunked\r\n"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("Content-Length"), std::string::npos) << whole;
    EXPECT_TRUE(whole.ends_with("\r\n\r\n8\r\npiece 1\n\r\n8\r\npiece 2\n\r\n8\r\npiece 3\n"
                                "\r\n0\r\n\r\n"))
        << whole;
    // The connection stays open for the next request.
    connection.send("GET /hello HTTP/1.1\r\nHost: till\r\n\r\n");
    EXPECT_EQ(statusLine(connection.receiveAnswer(3s)), "HTTP/1.1 200 OK");

    httplib::Client client("127.0.0.1", port);
    const auto cut = client.Get("/stream?fail=1");
    EXPECT_FALSE(cut) << "a cut answer must not read as a whole one";
}
