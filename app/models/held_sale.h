#pragma once

#include "api/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One line of a held sale, as the service lists it.
struct HeldSaleItem {
    QString productId;
    double quantity = 0;
    bool available = false;
};

/// A cart parked in the service, as listed under "heldSales".
struct HeldSale {
    QString id;
    std::optional<QString> label;
    QList<HeldSaleItem> items;
    QString createdByName;
    double estimatedTotal = 0;
    /// The held numbers exactly as they came, so that the inputs show them as they read.
    Json discountAmount;
    Json consumptionCharge;
    std::optional<QString> paymentMethod;
    std::optional<QString> transferBank;

    static HeldSale fromJson(const Json& json);
};

} // namespace brisklane
