#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace brisklane {

/// How much of a JSON text is read. Each limit is checked while the text is read, so that a text
/// beyond one costs no more than reading its length.
struct JsonLimits {
    std::size_t maxDepth = 64;
    std::size_t maxMembers = 1'000;
    std::size_t maxValues = 1'000'000;
};

/// What stopped a reading.
enum class JsonProblem { None, Syntax, TooDeep, TooManyMembers, TooManyValues };

/// A JSON text read within limits: the value, or why it was not read (the value is then null).
struct BoundedJson {
    nlohmann::ordered_json value;
    JsonProblem problem = JsonProblem::None;
};

/// Reads JSON text in time linear in its length, keeping the members of each object in their
/// order. A member named twice keeps its first place and its last value. The library's own
/// reader finds each new member by scanning those before it, which costs the square of an
/// object's size: a megabyte of keys would take seconds.
BoundedJson parseBoundedJson(std::string_view text, const JsonLimits& limits);

} // namespace brisklane
