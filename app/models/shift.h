#pragma once

#include "api/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace brisklane {

/// A till's shift as the service gives it under "shift" or in "shifts": who opened it with what
/// float, what its sales took, and at the close the count against the expected cash.
struct Shift {
    QString id;
    QString status;
    QString terminalId;
    QDateTime openedAt;
    std::optional<QDateTime> closedAt;
    QString openedByName;
    std::optional<QString> closedByName;
    double openingFloat = 0;
    double cashIn = 0;
    double cashOut = 0;
    /// What the sales took by method (each part of a split sale under its own), as listed.
    QList<std::pair<QString, double>> totals;
    int salesCount = 0;
    double salesTotal = 0;
    double refundTotal = 0;
    int voidCount = 0;
    /// None for an open shift when a cashier asks, so that the count is honest.
    std::optional<double> expectedCash;
    std::optional<double> countedCash;
    /// Counted less expected: above 0 over, below 0 short; none until the close.
    std::optional<double> difference;
    std::optional<QString> note;

    bool isOpen() const;

    static Shift fromJson(const Json& json);
};

} // namespace brisklane
