#pragma once

#include "api/json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One line of a recorded sale.
struct SaleLine {
    /// As the service wrote it, so that it shows as it reads.
    QString quantity;
    QString name;
    double lineTotal = 0;

    static SaleLine fromJson(const Json& json);
};

/// One recorded sale, as the sales list gives it; its lines and amounts mean what they mean in
/// the sale's receipt.
struct SaleRecord {
    QString id;
    QString createdAt;
    QString cashierName;
    std::optional<QString> cashierStaffCode;
    QList<SaleLine> items;
    double subtotal = 0;
    double discountAmount = 0;
    double taxAmount = 0;
    double total = 0;
    QString paymentMethod;
    QString status;
    std::optional<QString> prescriptionRef;

    bool isVoided() const;

    static SaleRecord fromJson(const Json& json);
};

} // namespace brisklane
