#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace brisklane {

/// A date as it is sent and shown: "2025-03-07" (year in 4 digits, month and day in 2); no date
/// gives no text.
QString isoDate(const std::optional<QDate>& date);

} // namespace brisklane
