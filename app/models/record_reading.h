#pragma once

#include "api/json.h"
#include "models/sent_number.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

/// The reading rules every record's fromJson is built from. "Absent" covers a missing member and
/// JSON null alike; a member that breaks its rule throws RecordTypeError naming the member.
/// Texts are kept as serviceText() keeps them: cut beyond kLongestServiceText.
/// A member that is read but not kept is read with its rule and the result dropped.
namespace brisklane::reading {

/// The rule a broken member is named with in its error; shared by every reader of records.
namespace rule {
inline constexpr std::string_view required = "is required";
inline constexpr std::string_view text = "must be a text";
inline constexpr std::string_view number = "must be a number";
inline constexpr std::string_view boolean = "must be true or false";
inline constexpr std::string_view list = "must be a list";
} // namespace rule

/// The error of a list item that is not a JSON object.
inline constexpr std::string_view notAnObject = "a record must be a JSON object";

/// Throws the RecordTypeError "\"<key>\" <rule>".
[[noreturn]] void fail(std::string_view key, std::string_view rule);

/// Throws unless `json` is an object.
void requireObject(const Json& json);

/// The member itself, required: present, for a reader of its own to read.
const Json& member(const Json& object, std::string_view key);
/// text, required: a string.
QString text(const Json& object, std::string_view key);
/// text or none: a string, or absent.
std::optional<QString> textOrNone(const Json& object, std::string_view key);
/// The same, with an empty text read as none: it has nothing to show.
std::optional<QString> shownTextOrNone(const Json& object, std::string_view key);
/// A picture as a data URL, or absent: a string like a text's, kept whole.
std::optional<QString> pictureOrNone(const Json& object, std::string_view key);
/// text, default X: a string, or absent for `fallback`.
QString textOr(const Json& object, std::string_view key, const QString& fallback);
/// real, default X: any number, or absent for `fallback`.
double realOr(const Json& object, std::string_view key, double fallback);
/// real or none: any number, or absent.
std::optional<double> realOrNone(const Json& object, std::string_view key);
/// whole, default X: a number written without a fraction, or absent for `fallback`.
int wholeOr(const Json& object, std::string_view key, int fallback);
/// whole or none: a number written without a fraction, or absent.
std::optional<int> wholeOrNone(const Json& object, std::string_view key);
/// number, required: any number, with the text it was written with (2 stays "2", 2.5 "2.5") for
/// a value shown as it reads.
SentNumber sentNumber(const Json& object, std::string_view key);
/// The same, or absent.
std::optional<SentNumber> sentNumberOrNone(const Json& object, std::string_view key);
/// The text of a number as it was written; empty when absent.
QString numberAsWritten(const Json& object, std::string_view key);
/// moment or none: an ISO 8601 date and time, or absent.
std::optional<QDateTime> momentOrNone(const Json& object, std::string_view key);
/// boolean, default X: true or false, or absent for `fallback`.
bool booleanOr(const Json& object, std::string_view key, bool fallback);
/// The member when it is a JSON object, otherwise null (whatever else it holds).
const Json* objectOrNull(const Json& object, std::string_view key);

} // namespace brisklane::reading
