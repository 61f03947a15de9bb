#include "screens/discounts/rule_list.h"

#include "screens/discounts/rule_row.h"

#include <QLabel>

namespace brisklane {

RuleList::RuleList(QWidget* parent)
    : ListCard(QStringLiteral("No discount rules yet — every sale goes through at full price."),
               parent) {
    setObjectName(QStringLiteral("ruleList"));
    emptyLabel()->setObjectName(QStringLiteral("noRulesLabel"));
}

void RuleList::showRules(const QList<DiscountRule>& rules, const QString& symbol) {
    m_rows.clear();
    QList<QWidget*> widgets;
    for (const DiscountRule& rule : rules) {
        auto* row = new RuleRow(rule, symbol);
        connect(row, &RuleRow::toggleClicked, this, [this, rule] { emit toggleClicked(rule); });
        connect(row, &RuleRow::removeClicked, this, [this, rule] { emit removeClicked(rule); });
        m_rows.append(row);
        widgets.append(row);
    }
    setRows(widgets);
}

} // namespace brisklane
