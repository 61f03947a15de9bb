/*
 * Reads single members of a JSON object into typed values, the shared base of the records'
 * fromJson functions. Most readers look the member up with present(), then give a fallback or none
 * when it is absent, or pass it to a converter that checks its type. A wrong type is not treated
 * as absence: apart from objectOrNull, the readers throw through fail().
 */
#include "models/record_reading.h"

#include "api/service_text.h"
#include "models/record_type_error.h"

#include <limits>
#include <string>

namespace brisklane::reading {

namespace {

/// The member, or null when it is missing or JSON null.
const Json* present(const Json& object, std::string_view key) {
    // On a value that is not an object, find() gives end(), so each member looks absent;
    // requireObject must run first where that should be an error.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

// Returns a reference into the JSON value, which must outlive its use; a long picture text is thus
// not copied before its conversion.
const std::string& toUtf8(const Json& value, std::string_view key) {
    if (!value.is_string())
        fail(key, rule::text);
    return value.get_ref<const std::string&>();
}

QString toText(const Json& value, std::string_view key) {
    return serviceText(toUtf8(value, key));
}

double toReal(const Json& value, std::string_view key) {
    if (!value.is_number())
        fail(key, rule::number);
    return value.get<double>();
}

// dump() keeps a difference that the double loses: the integer 2 gives "2" and 2.0 gives "2.0".
SentNumber toSentNumber(const Json& value, std::string_view key) {
    return {toReal(value, key), QString::fromStdString(value.dump())};
}

// Accepts a number by how it is stored, not by its value: 2 passes, while 2.0 is stored as a
// floating-point number and is refused.
int toWhole(const Json& value, std::string_view key) {
    if (value.is_number_unsigned()) {
        // Compared while still unsigned: 18446744073709551615 turned into a signed 64-bit number
        // would become -1 and pass the range check below. 2147483647 is the largest value let
        // through.
        if (value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<int>::max()})
            fail(key, "is out of range");
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer())
        fail(key, "must be a whole number");
    // Parsed negative numbers arrive here, since the parser stores integers from zero up as
    // unsigned.
    const auto whole = value.get<std::int64_t>();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        fail(key, "is out of range");
    return static_cast<int>(whole);
}

} // namespace

void fail(std::string_view key, std::string_view rule) {
    // For the key "id" and rule::required the message is "id" is required, with the quotes around
    // the key.
    throw RecordTypeError("\"" + std::string(key) + "\" " + std::string(rule));
}

void requireObject(const Json& json) {
    if (!json.is_object())
        throw RecordTypeError(std::string(notAnObject));
}

const Json& member(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    if (!value)
        fail(key, rule::required);
    return *value;
}

QString text(const Json& object, std::string_view key) {
    return toText(member(object, key), key);
}

std::optional<QString> textOrNone(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    return value ? std::optional(toText(*value, key)) : std::nullopt;
}

std::optional<QString> shownTextOrNone(const Json& object, std::string_view key) {
    std::optional<QString> read = textOrNone(object, key);
    // Only a text of length zero becomes none; one made of spaces is kept.
    return read && !read->isEmpty() ? read : std::nullopt;
}

std::optional<QString> pictureOrNone(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    const std::string& text = toUtf8(*value, key);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString textOr(const Json& object, std::string_view key, const QString& fallback) {
    const Json* value = present(object, key);
    return value ? toText(*value, key) : fallback;
}

double realOr(const Json& object, std::string_view key, double fallback) {
    const Json* value = present(object, key);
    return value ? toReal(*value, key) : fallback;
}

std::optional<double> realOrNone(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    return value ? std::optional(toReal(*value, key)) : std::nullopt;
}

int wholeOr(const Json& object, std::string_view key, int fallback) {
    const Json* value = present(object, key);
    return value ? toWhole(*value, key) : fallback;
}

std::optional<int> wholeOrNone(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    return value ? std::optional(toWhole(*value, key)) : std::nullopt;
}

SentNumber sentNumber(const Json& object, std::string_view key) {
    return toSentNumber(member(object, key), key);
}

std::optional<SentNumber> sentNumberOrNone(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    return value ? std::optional(toSentNumber(*value, key)) : std::nullopt;
}

// A sent zero gives "0", so an empty result means that the member was absent or null.
QString numberAsWritten(const Json& object, std::string_view key) {
    const auto number = sentNumberOrNone(object, key);
    return number ? number->text : QString();
}

std::optional<QDateTime> momentOrNone(const Json& object, std::string_view key) {
    const std::optional<QString> written = textOrNone(object, key);
    if (!written)
        return std::nullopt;
    // An empty text is present but not a valid moment, so it fails here instead of reading as
    // none.
    const QDateTime moment = QDateTime::fromString(*written, Qt::ISODateWithMs);
    if (!moment.isValid())
        fail(key, "must be an ISO 8601 date and time");
    return moment;
}

bool booleanOr(const Json& object, std::string_view key, bool fallback) {
    const Json* value = present(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, rule::boolean);
    return value->get<bool>();
}

// The pointer leads into `object` and holds only while that stays alive and unchanged.
const Json* objectOrNull(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

} // namespace brisklane::reading
