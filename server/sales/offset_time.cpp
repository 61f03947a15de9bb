/*
 * Turns an ISO 8601 text with its offset into an instant by arithmetic alone, so the time zone of
 * the process plays no part. The separators are checked first, then the digits and ranges, then
 * the calendar date, then the fraction and offset; the first failure gives none.
 */
#include "sales/offset_time.h"

#include <cctype>
#include <charconv>
#include <chrono>

namespace brisklane::server::sales {

namespace {

// The whole number written by exactly the digits of `text`.
std::optional<int> digitsOf(std::string_view text) {
    // Checked before from_chars, which would accept a leading minus and read "-5" as a number. An
    // empty text passes this loop but fails in from_chars.
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Seconds east of UTC of "Z", "+HH:MM" or "-HH:MM".
std::optional<int> offsetSeconds(std::string_view text) {
    if (text == "Z")
        return 0;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    const auto hours = digitsOf(text.substr(1, 2)), minutes = digitsOf(text.substr(4, 2));
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    const int seconds = *hours * 3600 + *minutes * 60;
    // "+01:30" gives 5400 and "-01:30" gives -5400.
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace

std::optional<std::time_t> parseOffsetTime(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS", then the fraction and the offset.
    constexpr std::size_t kSecondsEnd = 19;
    // The text must be longer than the seconds' end, so the positions read here exist and at least
    // one character is left for the offset.
    if (text.size() <= kSecondsEnd || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = digitsOf(text.substr(0, 4)), month = digitsOf(text.substr(5, 2)),
               day = digitsOf(text.substr(8, 2)), hour = digitsOf(text.substr(11, 2)),
               minute = digitsOf(text.substr(14, 2)), second = digitsOf(text.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok())
        return std::nullopt;

    // A fraction of up to nanoseconds, which the instant leaves out.
    constexpr std::size_t kMostFractionDigits = 9;
    std::string_view rest = text.substr(kSecondsEnd);
    if (rest.front() == '.') {
        // The index of the first character after the fraction's digits: 4 for ".250+01:00", so
        // three digits. An end of 1 means no digit follows the point, and npos means no offset
        // follows the digits.
        const std::size_t end = rest.find_first_not_of("0123456789", 1);
        if (end == 1 || end == std::string_view::npos || end - 1 > kMostFractionDigits)
            return std::nullopt;
        rest.remove_prefix(end);
    }
    const auto offset = offsetSeconds(rest);
    if (!offset)
        return std::nullopt;

    // The offset is subtracted to reach UTC: 14:05:09 at +01:00 is 50709 - 3600 = 47109 seconds
    // into the day, 13:05:09 UTC. The day count is widened before it is multiplied, as a 32-bit
    // product would overflow for dates after 2038.
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    return static_cast<std::time_t>(days) * 86400 + *hour * 3600 + *minute * 60 + *second - *offset;
}

} // namespace brisklane::server::sales
