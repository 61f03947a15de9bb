/*
 * Names the CSV export of sales after its date range and describes the save dialog that proposes
 * that name.
 */
#include "screens/reports/sales_file.h"

#include "models/iso_date.h"

namespace brisklane {

// Each end is optional by itself: just a start of 2024-03-01 gives "sales-from-2024-03-01.csv",
// and no dates give "sales.csv".
QString salesFileName(const std::optional<QDate>& from, const std::optional<QDate>& to) {
    QString name = QStringLiteral("sales");
    if (from)
        name += QStringLiteral("-from-") + isoDate(from);
    if (to)
        name += QStringLiteral("-to-") + isoDate(to);
    return name + QStringLiteral(".csv");
}

SaveRequest salesSaveRequest(const std::optional<QDate>& from, const std::optional<QDate>& to) {
    return {.title = QStringLiteral("Save sales CSV"),
            .suggestedName = salesFileName(from, to),
            .nameFilter = csvFileFilter,
            .defaultSuffix = QStringLiteral("csv"),
            .dialogName = QStringLiteral("saveSalesDialog")};
}

} // namespace brisklane
