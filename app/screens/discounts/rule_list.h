#pragma once

#include "components/list_card.h"
#include "models/discount_rule.h"

#include <QList>

namespace brisklane {

class RuleRow;

/// The card listing the discount rules in the service's order, one RuleRow each, or "No discount
/// rules yet — every sale goes through at full price." when there are none.
class RuleList : public ListCard {
    Q_OBJECT
public:
    explicit RuleList(QWidget* parent = nullptr);

    /// Makes the rows again, their amounts in the currency `symbol`.
    void showRules(const QList<DiscountRule>& rules, const QString& symbol);

    QList<RuleRow*> rows() const { return m_rows; }

signals:
    void toggleClicked(const brisklane::DiscountRule& rule);
    void removeClicked(const brisklane::DiscountRule& rule);

private:
    QList<RuleRow*> m_rows;
};

} // namespace brisklane
