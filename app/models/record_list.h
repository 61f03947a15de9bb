#pragma once

#include "api/json.h"
#include "models/record_reading.h"
#include "models/record_type_error.h"

#include <QList>
#include <string_view>

namespace brisklane {

/// The records of the list under `key` of an answer object; a missing or non-list member, or
/// one broken item, fails the whole list with a RecordTypeError.
template <typename Record> QList<Record> recordsFrom(const Json& answer, std::string_view key) {
    const auto member = answer.is_object() ? answer.find(key) : answer.end();
    if (member == answer.end() || !member->is_array())
        reading::fail(key, reading::rule::list);
    QList<Record> records;
    records.reserve(static_cast<qsizetype>(member->size()));
    for (const auto& item : *member)
        records.push_back(Record::fromJson(item));
    return records;
}

/// The same for a list the service may leave out: absent or null reads as an empty list.
template <typename Record>
QList<Record> recordsFromOrEmpty(const Json& answer, std::string_view key) {
    const auto member = answer.is_object() ? answer.find(key) : answer.end();
    if (member == answer.end() || member->is_null())
        return {};
    return recordsFrom<Record>(answer, key);
}

} // namespace brisklane
