/*
 * Holds the payroll entry types with their labels, and checks a typed entry and turns it into a
 * request body. The amount stays text until then, and validationError() and body() read it with
 * the same parser, so an accepted amount is the one sent.
 */
#include "models/payment_entry.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"

#include <QHash>

namespace brisklane {

const QStringList& paymentTypes() {
    static const QStringList types{QStringLiteral("SALARY"), QStringLiteral("LOAN"),
                                   QStringLiteral("DEBT"), QStringLiteral("ADVANCE"),
                                   QStringLiteral("REPAYMENT")};
    return types;
}

QString paymentTypeLabel(const QString& type) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("SALARY"), QStringLiteral("Salary")},
        {QStringLiteral("LOAN"), QStringLiteral("Loan")},
        {QStringLiteral("DEBT"), QStringLiteral("Debt")},
        {QStringLiteral("ADVANCE"), QStringLiteral("Advance")},
        {QStringLiteral("REPAYMENT"), QStringLiteral("Repayment")},
    };
    // The type itself is the fallback, so an unknown one is still shown.
    return labels.value(type, type);
}

std::optional<QString> PaymentEntry::validationError() const {
    const std::optional<double> value = parseDecimal(amount);
    // Zero is refused as well as negative and unreadable amounts.
    if (!value || *value <= 0)
        return QStringLiteral("Enter a valid amount.");
    return std::nullopt;
}

Json PaymentEntry::body(const QString& userId) const {
    Json body = Json::object();
    body["userId"] = userId.toStdString();
    body["type"] = type.toStdString();
    // The 0 is reached only when the amount is unreadable, so validationError() should be asked
    // first.
    body["amount"] = parseDecimal(amount).value_or(0);
    body["note"] = trimmedOrNull(note);
    return body;
}

} // namespace brisklane
