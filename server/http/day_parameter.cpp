/*
 * Turns a query parameter into a local day through sales::parseLocalDay, keeping a mistyped day
 * from passing as no day given.
 */
#include "http/day_parameter.h"

#include "core/refusal.h"

namespace brisklane::server::http {

std::optional<sales::LocalDay> dayParameter(const Call& call, const char* name) {
    const std::string text = call.query(name);
    if (text.empty())
        return std::nullopt;
    const auto day = sales::parseLocalDay(text);
    if (!day)
        throw badInput("\"" + std::string(name) + "\" must be a date written YYYY-MM-DD.");
    return day;
}

} // namespace brisklane::server::http
