#include "screens/discounts/rule_form_card.h"

#include "components/bound_input.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int ruleFieldWidth = 200;

QLineEdit* amountInput(QLineEdit* input) {
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

QString valueLabelFor(const QString& type, const QString& symbol) {
    return type == DiscountType::flat ? QStringLiteral("Discount (") + symbol + QStringLiteral(")")
                                      : QStringLiteral("Discount (%)");
}

} // namespace

RuleFormCard::RuleFormCard(QWidget* parent)
    : FormCard({QStringLiteral("New discount rule"), QStringLiteral("Save rule")},
               {"ruleFormCard", "ruleFormError", "saveRuleButton", "cancelRuleButton"}, parent)
    , m_name(boundInput(this, m_form, &RuleForm::name, "ruleNameInput"))
    , m_minAmount(amountInput(boundInput(this, m_form, &RuleForm::minAmount, "ruleMinAmountInput")))
    , m_type(new QComboBox)
    , m_value(amountInput(boundInput(this, m_form, &RuleForm::discountValue, "ruleValueInput")))
    , m_minAmountField(sizedField(QString(), m_minAmount, ruleFieldWidth))
    , m_valueField(sizedField(QString(), m_value, ruleFieldWidth)) {
    m_type->setObjectName(QStringLiteral("ruleTypeInput"));
    m_type->addItem(QStringLiteral("Percent off"), DiscountType::percent);
    m_type->addItem(QStringLiteral("Flat amount off"), DiscountType::flat);
    m_minAmountField->setObjectName(QStringLiteral("ruleMinAmountField"));
    m_valueField->setObjectName(QStringLiteral("ruleValueField"));
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_form.discountType = m_type->itemData(index).toString();
        emit edited(m_form);
    });

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Rule name"), m_name, ruleFieldWidth));
    flow->addWidget(m_minAmountField);
    flow->addWidget(sizedField(QStringLiteral("Discount type"), m_type, ruleFieldWidth));
    flow->addWidget(m_valueField);
    addFields(fields);
}

void RuleFormCard::showForm(const RuleForm& form, const std::optional<QString>& error, bool saving,
                            const QString& symbol) {
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_minAmount, form.minAmount);
    m_type->setCurrentIndex(m_type->findData(form.discountType));
    showInputText(m_value, form.discountValue);
    m_minAmountField->setLabel(QStringLiteral("Minimum spend (") + symbol + QStringLiteral(")"));
    m_valueField->setLabel(valueLabelFor(form.discountType, symbol));
    showProgress(error, saving);
}

} // namespace brisklane
