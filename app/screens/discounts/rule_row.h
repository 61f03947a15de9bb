#pragma once

#include "models/discount_rule.h"

#include <QWidget>

namespace brisklane {

/// What a rule gives, its amounts rounded to whole numbers: "Spend ₦5000+ → 10% off" for a
/// percentage, "Spend ₦5000+ → ₦500 off" for a flat amount.
QString discountRuleLine(const DiscountRule& rule, const QString& symbol);

/// One discount rule of the list: the name and what it gives on the left; its "Active" or
/// "Disabled" badge and the "Disable" or "Enable" and "Remove" buttons on the right.
class RuleRow : public QWidget {
    Q_OBJECT
public:
    RuleRow(const DiscountRule& rule, const QString& symbol, QWidget* parent = nullptr);

signals:
    void toggleClicked();
    void removeClicked();
};

} // namespace brisklane
