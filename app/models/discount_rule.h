#pragma once

#include "api/json_fwd.h"
#include "common/discount_choice.h"

#include <QList>
#include <QString>
#include <vector>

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

/// The active rules as a sale applies them, in list order; a rule of a type the till does not
/// know is left out, as the service leaves it out.
std::vector<SpendThresholdRule> spendThresholdRules(const QList<DiscountRule>& rules);

} // namespace brisklane
