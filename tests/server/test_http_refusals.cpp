// Bodies and addresses the service cannot use get a 4xx JSON refusal, never a 500 or a crash.

#include "service_fixture.h"

using namespace brisklane::testing;

// Requests that the service cannot use are sent as raw text or with raw headers, and each must be
// answered in a controlled way. The cases go from unreadable bodies, through unknown addresses and
// a body over the size limit, to a header that is not valid UTF-8. All of them are sent with a
// signed-in owner's token, so a refusal is about the request and not about missing sign-in.
TEST(Refusals, MalformedBodiesGet400WithAReadableError) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    // Covers JSON that breaks off, a wrong top-level type, a field of the wrong type, an empty
    // body, and a byte that is not valid UTF-8 inside a string. They go through send() as text,
    // because a Json value could not express most of them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/api/auth/login", R"({"email": "ada@shop.test", "password": )"},
        {"/api/auth/login", R"(["ada@shop.test", "secret1"])"},
        {"/api/auth/login", R"({"email": ["ada@shop.test"], "password": "secret1"})"},
        {"/api/auth/login", ""},
        {"/api/setup", "null"},
        {"/api/categories", "\"Drinks\""},
        {"/api/categories", "{\"name\": \"Dri\xff\"}"},
    };
    for (const auto& [path, body] : cases) {
        const auto answer = api.send("POST", path, owner, body);
        EXPECT_EQ(answer.status, 400) << path << " " << body;
        // is_object() is tested first so that the error field is looked up only in an object.
        EXPECT_TRUE(answer.body.is_object() && answer.body["error"].is_string())
            << path << " " << body << " → " << answer.raw;
    }
    // Two different messages: "[1, 2]" parses but is not an object, while "{taxRate: 5}" does not
    // parse, because its key has no quotes.
    const auto notObject = api.send("PUT", "/api/settings", owner, "[1, 2]");
    EXPECT_EQ(notObject.body, Json({{"error", "The request body must be a JSON object."}}));
    const auto notJson = api.send("PUT", "/api/settings", owner, "{taxRate: 5}");
    EXPECT_EQ(notJson.body, Json({{"error", "The request body is not valid JSON."}}));
}

TEST(Refusals, UnknownRoutesAndOversizeBodiesAnswerErrorJson) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);

    // An unknown path, a known path with a method it does not offer, and the root. The second also
    // gets 404, not 405.
    for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/api/nothing"}, {"DELETE", "/api/settings"}, {"GET", "/"}}) {
        const auto answer = api.send(method, path, owner);
        EXPECT_EQ(answer.status, 404) << method << " " << path;
        EXPECT_TRUE(answer.body["error"].is_string()) << answer.raw;
    }

    // A logo as big as the limit allows is accepted; one byte more is refused as too large.
    const std::string prefix = R"({"logoUrl": "data:image/png;base64,)";
    const std::string suffix = "\"}";
    // 32 MiB, or 33,554,432 bytes, counted over the whole body and not just the logo.
    const std::size_t limit = 32u * 1024u * 1024u;
    // The padding fills what the wrapping leaves: the prefix has 35 bytes and the suffix 2, so
    // 33,554,395 letters bring the body to exactly the limit.
    const std::string fits =
        prefix + std::string(limit - prefix.size() - suffix.size(), 'A') + suffix;
    const auto saved = api.send("PUT", "/api/settings", owner, fits);
    // Prints just the start of the answer, which could otherwise put megabytes into the test
    // output.
    EXPECT_EQ(saved.status, 200) << saved.raw.substr(0, 200);
    const std::string tooBig =
        prefix + std::string(limit - prefix.size() - suffix.size() + 1, 'A') + suffix;
    const auto refused = api.send("PUT", "/api/settings", owner, tooBig);
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(refused.body["error"].is_string()) << refused.raw;
    // The service must still answer other requests after turning the large body away.
    EXPECT_EQ(api.get("/health").status, 200);
}

TEST(Refusals, ATerminalIdThatIsNotUtf8DoesNotBreakTheActivityLog) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    // Uses the HTTP library directly in order to choose the x-terminal-id header itself.
    httplib::Client raw("127.0.0.1", server.port());
    const auto created =
        raw.Post("/api/categories",
                 {{"Authorization", "Bearer " + owner}, {"x-terminal-id", "till-\xff\xfe"}},
                 R"({"name": "Tea"})", "application/json");
    // The result is empty when no answer arrived, so it must be checked before it is dereferenced.
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, 201);
    const auto logs = api.get("/api/activity-log", owner);
    // This is the step at risk: the JSON library by default throws when it writes out a string
    // that is not valid UTF-8, so the terminal id must have been made valid by the time the log is
    // sent.
    ASSERT_EQ(logs.status, 200) << logs.raw;
    EXPECT_TRUE(logs.body["logs"][0]["terminalId"].is_string());
}
