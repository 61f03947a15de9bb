#pragma once

// Numbers that no amount or quantity of a body may be, written as a hostile client writes them,
// and the sentence that refuses each.

#include "service_fixture.h"

#include <string>
#include <vector>

namespace brisklane::testing {

/// A number as written in a body, and how its refusal ends after the member's name; none when
/// no JSON reader can hold the number, so that the whole body is refused.
struct HostileNumber {
    const char* text;
    const char* refusal;
};

/// What refuses a body whose number cannot be read at all.
inline const std::string kUnreadableBody = "The request body is not valid JSON.";

/// The numbers beyond every amount: the largest double, one that overflows to infinity, a
/// trillion and one, and a cent below 0.
inline const std::vector<HostileNumber>& hostileAmounts() {
    static const std::vector<HostileNumber> numbers = {
        {"1e308", "is too large."},
        {"1e309", nullptr},
        {"1000000000001", "is too large."},
        {"-0.01", "must be 0 or more."},
    };
    return numbers;
}

/// The sentence refusing `number` in the member `key`, which refusals call `label`.
inline std::string refusalOf(const HostileNumber& number, const std::string& label,
                             const std::string& key) {
    if (!number.refusal)
        return kUnreadableBody;
    return label + " (\"" + key + "\") " + number.refusal;
}

/// The body as text with the member at `pointer` ("/items/0/quantity") written as `number`
/// exactly, even a number that no Json value holds.
inline std::string withNumber(Json body, const std::string& pointer, const std::string& number) {
    const std::string marker = "<hostile number>";
    body[Json::json_pointer(pointer)] = marker;
    std::string text = body.dump();
    text.replace(text.find('"' + marker + '"'), marker.size() + 2, number);
    return text;
}

} // namespace brisklane::testing
