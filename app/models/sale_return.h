#pragma once

#include "api/json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One line of a recorded return: units of one product that came back, with their share of the
/// refund.
struct ReturnedItem {
    QString productId;
    QString name;
    /// As the service wrote it, so that it shows as it reads.
    QString quantity;
    double units = 0;
    double unitPrice = 0;
    double refund = 0;
    bool restock = false;

    static ReturnedItem fromJson(const Json& json);
};

/// A return of goods of a sale, as the service recorded it.
struct SaleReturn {
    QString id;
    QString saleId;
    QString createdAt;
    QList<ReturnedItem> items;
    double refundTotal = 0;
    QString refundMethod;
    QString reason;
    std::optional<QString> note;
    QString cashierName;
    std::optional<QString> cashierStaffCode;

    static SaleReturn fromJson(const Json& json);
};

/// The words the till shows for a return reason ("Changed mind" for CHANGED_MIND); an unknown
/// reason shows as sent.
QString returnReasonLabel(const QString& reason);

} // namespace brisklane
