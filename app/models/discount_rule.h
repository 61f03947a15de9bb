/*
 * Holds one discount rule as read from JSON.
 */
#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// An automatic spend-threshold discount.
struct DiscountRule {
    QString id;
    QString name;
    double minAmount = 0;
    // Empty in a default-made rule; fromJson() falls back to "PERCENT".
    QString discountType;
    double discountValue = 0;
    bool active = true;

    static DiscountRule fromJson(const Json& json);
};

} // namespace brisklane
