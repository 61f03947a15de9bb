#include "screens/discounts/rule_row.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/row_button.h"
#include "components/text_style.h"
#include "components/whole_number.h"
#include "models/rule_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

QString discountRuleLine(const DiscountRule& rule, const QString& symbol) {
    const QString value = wholeNumberText(rule.discountValue);
    const QString off = rule.discountType == DiscountType::flat
                            ? symbol + value + QStringLiteral(" off")
                            : value + QStringLiteral("% off");
    return QStringLiteral("Spend ") + symbol + wholeNumberText(rule.minAmount) +
           QStringLiteral("+ → ") + off;
}

RuleRow::RuleRow(const DiscountRule& rule, const QString& symbol, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ruleRow"));

    auto* name = new ElidedLabel(rule.name);
    name->setObjectName(QStringLiteral("ruleName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* line = new ElidedLabel(discountRuleLine(rule, symbol));
    line->setObjectName(QStringLiteral("ruleLine"));
    line->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    texts->addWidget(line);

    auto* badge = rule.active ? new AppBadge(QStringLiteral("Active"), BadgeTone::success)
                              : new AppBadge(QStringLiteral("Disabled"), BadgeTone::neutral);
    badge->setObjectName(QStringLiteral("ruleStatus"));
    auto* toggle = rowButton(rule.active ? QStringLiteral("Disable") : QStringLiteral("Enable"),
                             QStringLiteral("toggleRuleButton"));
    connect(toggle, &QPushButton::clicked, this, &RuleRow::toggleClicked);
    auto* remove = dangerRowButton(QStringLiteral("Remove"), QStringLiteral("removeRuleButton"));
    connect(remove, &QPushButton::clicked, this, &RuleRow::removeClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    row->addLayout(texts, 1);
    row->addWidget(badge);
    row->addSpacing(6);
    row->addWidget(toggle);
    row->addWidget(remove);
}

} // namespace brisklane
