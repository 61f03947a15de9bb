#pragma once

#include "api/json_fwd.h"
#include "models/sale_return.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One line of a recorded sale.
struct SaleLine {
    QString productId;
    /// As the service wrote it, so that it shows as it reads.
    QString quantity;
    double units = 0;
    QString name;
    double unitPrice = 0;
    double lineTotal = 0;

    static SaleLine fromJson(const Json& json);
};

/// One recorded sale, as the sales list gives it, with its returns; its lines and amounts mean
/// what they mean in the sale's receipt.
struct SaleRecord {
    QString id;
    QString createdAt;
    QString cashierName;
    std::optional<QString> cashierStaffCode;
    QList<SaleLine> items;
    double subtotal = 0;
    double discountAmount = 0;
    double taxAmount = 0;
    double consumptionCharge = 0;
    double total = 0;
    QString paymentMethod;
    QString status;
    std::optional<QString> prescriptionRef;
    /// Oldest first.
    QList<SaleReturn> returns;
    double refundedTotal = 0;

    bool isVoided() const;
    /// The units of each line still with the customer: a product's returned units come off its
    /// lines in line order, as the service takes them.
    QList<double> unitsLeft() const;
    /// Whether every unit sold came back.
    bool isFullyReturned() const;

    static SaleRecord fromJson(const Json& json);
};

} // namespace brisklane
