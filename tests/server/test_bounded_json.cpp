// Reading JSON within limits, as both the service (request bodies) and the till (answers) do:
// the same values as the library's own reader, and texts beyond a limit refused.

#include "common/bounded_json.h"

#include <gtest/gtest.h>
#include <string>

using brisklane::JsonLimits;
using brisklane::JsonProblem;
using brisklane::parseBoundedJson;
using Json = nlohmann::ordered_json;

namespace {

// Numbers each member by its place, so names never repeat and order can be checked: a count of 2
// gives {"k0":0,"k1":1}, and 0 gives {}.
std::string objectWithKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

TEST(BoundedJson, ReadsWhatTheLibraryReadsKeepingOrderAndKinds) {
    for (const std::string& text : std::vector<std::string>{
             R"({"b": 1, "a": [1500, 1500.0, 1.5e3, -2, 18446744073709551615], "c": {"x": null}})",
             R"([true, false, "t\u00e9xt", {}, [], [[[]]]])",
             R"("just a text")",
             R"(  42  )",
             objectWithKeys(40),
         }) {
        const auto read = parseBoundedJson(text, {});
        EXPECT_EQ(read.problem, JsonProblem::None) << text;
        // Compared as printed text because 1500 and 1500.0 are equal as JSON values; printing
        // keeps the integer and the float apart.
        EXPECT_EQ(read.value.dump(), Json::parse(text).dump()) << text;
    }
    // A member named twice keeps its first place and its last value, as the library does.
    const std::string twice = R"({"a": 1, "b": 2, "a": {"c": 3}})";
    EXPECT_EQ(parseBoundedJson(twice, {}).value.dump(), Json::parse(twice).dump());
    const std::string manyTwice = objectWithKeys(30) + "";
    // Cuts off the closing brace to append a member, so k3 stands in the text twice: first as 3,
    // then as "again". With 30 members before it, the repeat is also looked up in a larger object.
    EXPECT_EQ(parseBoundedJson(manyTwice.substr(0, manyTwice.size() - 1) + ",\"k3\":\"again\"}", {})
                  .value["k3"],
              "again");
}

TEST(BoundedJson, TextsBeyondALimitOrNotJsonAreRefused) {
    // Each limit is met exactly by one case and passed by one in the next. Four nested arrays fit
    // maxDepth, five do not. The array itself counts as a value, so nine numbers make 10 and ten
    // make 11. A repeated name is no new member: a, b, c, a still counts as three.
    const JsonLimits limits{.maxDepth = 4, .maxMembers = 3, .maxValues = 10};
    const std::vector<std::pair<std::string, JsonProblem>> cases{
        {"[[[[1]]]]", JsonProblem::None},
        {"[[[[[1]]]]]", JsonProblem::TooDeep},
        {R"({"a":{"b":{"c":{"d":{}}}}})", JsonProblem::TooDeep},
        {R"({"a":1,"b":2,"c":3})", JsonProblem::None},
        {R"({"a":1,"b":2,"c":3,"d":4})", JsonProblem::TooManyMembers},
        {R"({"a":1,"b":2,"c":3,"a":4})", JsonProblem::None},
        {"[1,2,3,4,5,6,7,8,9]", JsonProblem::None},
        {"[1,2,3,4,5,6,7,8,9,10]", JsonProblem::TooManyValues},
        {"{\"a\": ", JsonProblem::Syntax},
        {"[1, 2] 3", JsonProblem::Syntax},
        {"", JsonProblem::Syntax},
        {"{a: 1}", JsonProblem::Syntax},
    };
    for (const auto& [text, problem] : cases) {
        const auto read = parseBoundedJson(text, limits);
        EXPECT_EQ(read.problem, problem) << text;
        if (problem != JsonProblem::None) {
            // A refused text must not hand back the part read before the limit or the error.
            EXPECT_TRUE(read.value.is_null()) << text;
        }
    }
}

TEST(BoundedJson, AHundredThousandMembersAreReadOrRefusedInOnePass) {
    const std::string text = objectWithKeys(100'000);
    EXPECT_EQ(parseBoundedJson(text, {}).problem, JsonProblem::TooManyMembers);
    // Raises one limit and leaves the others at their defaults, which must therefore leave room
    // for 100,000 values.
    const auto read = parseBoundedJson(text, {.maxMembers = 200'000});
    ASSERT_EQ(read.problem, JsonProblem::None);
    EXPECT_EQ(read.value.size(), 100'000u);
    EXPECT_EQ(read.value["k99999"], 99'999);
    EXPECT_EQ(read.value.begin().key(), "k0");
}

} // namespace
