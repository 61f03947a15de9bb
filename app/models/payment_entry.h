#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brisklane {

/// The kinds of payroll entry, in the order the entry drop-down offers them.
const QStringList& paymentTypes();

/// "Salary", "Loan", "Debt", "Advance", "Repayment"; the raw type for any other.
QString paymentTypeLabel(const QString& type);

/// A payroll entry as typed; its amount is read only when it is recorded.
struct PaymentEntry {
    QString type = QStringLiteral("SALARY");
    QString amount;
    QString note;

    /// "Enter a valid amount." when the amount is not a number above 0; none otherwise.
    std::optional<QString> validationError() const;

    /// The recordStaffPayment body for the member `userId`, of an entry without validation error:
    /// the type, the amount as a number, the note trimmed or null.
    Json body(const QString& userId) const;
};

} // namespace brisklane
