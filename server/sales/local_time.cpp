/*
 * Converts between stored UTC texts, instants and the calendar of the process's time zone. A
 * stored text becomes an instant through instantOfUtc and is then printed by one of the local
 * formatters; a LocalDay becomes stored texts through localMidnight and isoTime, so that a local
 * day can be compared with stored times as text. Day arithmetic in addDays uses the calendar
 * alone, with no time zone, so clock changes cannot shift it.
 */
#include "sales/local_time.h"

#include "core/clock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace brisklane::server::sales {

namespace {

// The length of a stored time, "YYYY-MM-DDTHH:MM:SS.mmmZ".
constexpr std::size_t kStoredTimeLength = 24;

// Local midnight of the day (which mktime normalises, so day + 1 past a month's end is fine).
std::time_t localMidnight(const LocalDay& day, int addDays) {
    // tm counts years from 1900 and months from 0. For 2026-12-31 with one day added the fields
    // are 126, 11 and 32, which mktime reads as 1 January 2027.
    std::tm local{};
    local.tm_year = day.year - 1900;
    local.tm_mon = day.month - 1;
    local.tm_mday = day.day + addDays;
    // -1 leaves it to mktime to find whether summer time holds on that day; a fixed value would
    // put midnight an hour off for part of the year.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The instant of a stored UTC text ("2026-12-15T08:41:07.123Z"), to the second.
std::optional<std::time_t> instantOfUtc(const std::string& utcIso) {
    std::tm utc{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six fields must be read. The fraction and the "Z" after the seconds are not looked at,
    // so ".123Z" is dropped.
    if (std::sscanf(utcIso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute,
                    &second) != 6)
        return std::nullopt;
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm takes the fields as UTC; mktime would take them as local time and shift the instant
    // by the offset.
    return timegm(&utc);
}

bool readNumber(std::string_view text, int& out) {
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that is no digit, so reaching the end is what
    // refuses "1x".
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string localIsoTime(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string out(text, n);
    // %z gives "+0100"; ISO 8601 with a colon reads "+01:00".
    if (out.size() >= 5)
        out.insert(out.size() - 2, ":");
    return out;
}

std::string localIsoFromUtc(const std::string& utcIso) {
    const auto at = instantOfUtc(utcIso);
    return at ? localIsoTime(*at) : utcIso;
}

std::string localMinuteText(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[24];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local)};
}

std::string localMinuteFromUtc(const std::string& utcIso) {
    const auto at = instantOfUtc(utcIso);
    return at ? localMinuteText(*at) : utcIso;
}

LocalDay addDays(const LocalDay& day, int count) {
    // Counting in whole days carries over month ends and leap years: 2026-02-28 plus 1 gives
    // 2026-03-01.
    const std::chrono::sys_days start{std::chrono::year(day.year) /
                                      std::chrono::month(static_cast<unsigned>(day.month)) /
                                      std::chrono::day(static_cast<unsigned>(day.day))};
    const std::chrono::year_month_day shifted{start + std::chrono::days(count)};
    return {static_cast<int>(shifted.year()), static_cast<int>(unsigned(shifted.month())),
            static_cast<int>(unsigned(shifted.day()))};
}

std::string dayText(const LocalDay& day) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return {text, static_cast<std::size_t>(n)};
}

std::optional<LocalDay> parseLocalDay(std::string_view text) {
    LocalDay day;
    // The length is checked first, so the fixed positions after it exist. The year check refuses
    // "0000" and also "-001", which from_chars reads as a number.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !readNumber(text.substr(0, 4), day.year) || !readNumber(text.substr(5, 2), day.month) ||
        !readNumber(text.substr(8, 2), day.day) || day.year < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(day.year),
                                           std::chrono::month(static_cast<unsigned>(day.month)),
                                           std::chrono::day(static_cast<unsigned>(day.day))};
    // Well-formed digits can still name no day, such as 2026-02-30.
    if (!date.ok())
        return std::nullopt;
    return day;
}

LocalDay localDayOf(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalDay localToday() {
    return localDayOf(std::time(nullptr));
}

int secondsIntoLocalDay(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    // Taken from the clock's fields, not by subtracting midnight: 09:41:07 is 34867 even on a day
    // when the clock was changed during the night.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::string utcStartOf(const LocalDay& day) {
    // In a zone one hour ahead of UTC, 2026-12-15 starts at 23:00 UTC on 2026-12-14.
    return isoTime(localMidnight(day, 0));
}

std::string utcEndOf(const LocalDay& day) {
    // Stored times have four-digit years: the end of 9999-12-31 written with a fifth digit would
    // sort before all of them, so it is written as that day's hour 24, which sorts after them.
    const std::string end = isoTime(localMidnight(day, 1));
    return end.size() > kStoredTimeLength ? std::string(afterEveryStoredTime) : end;
}

} // namespace brisklane::server::sales
