#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server::sales {

/// ISO 8601 local time of the service with its offset, to the second:
/// "2026-12-15T09:41:07+01:00".
std::string localIsoTime(std::time_t at);

/// The same instant as a stored UTC text ("2026-12-15T08:41:07.123Z"), in local time with its
/// offset; a text that does not read as one is given back unchanged.
std::string localIsoFromUtc(const std::string& utcIso);

/// An instant in local time to the minute, "YYYY-MM-DD HH:MM".
std::string localMinuteText(std::time_t at);

/// A stored UTC text in local time to the minute, "YYYY-MM-DD HH:MM"; a text that does not read
/// as a time is given back unchanged.
std::string localMinuteFromUtc(const std::string& utcIso);

/// A local calendar day.
struct LocalDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

/// The day `count` days after (or, when negative, before) `day`.
LocalDay addDays(const LocalDay& day, int count);
/// "YYYY-MM-DD".
std::string dayText(const LocalDay& day);

/// The day of "YYYY-MM-DD", or none when the text is not a real date in that form.
std::optional<LocalDay> parseLocalDay(std::string_view text);
/// The local day of an instant.
LocalDay localDayOf(std::time_t at);
/// Today in local time.
LocalDay localToday();
/// The seconds from the local midnight that started the instant's day to the instant, as the
/// local clock reads them.
int secondsIntoLocalDay(std::time_t at);

/// A text that sorts after every stored time ("YYYY-MM-DDTHH:MM:SS.mmmZ"), years 9999 and
/// before, as the end of a period without one.
inline constexpr std::string_view afterEveryStoredTime = "9999-12-31T24:00:00.000Z";

/// The stored UTC text of the local midnight that starts the day, and of the one that ends it:
/// a local day is [start, end) in stored times. An end past the year 9999 is
/// `afterEveryStoredTime`.
std::string utcStartOf(const LocalDay& day);
std::string utcEndOf(const LocalDay& day);

} // namespace brisklane::server::sales
