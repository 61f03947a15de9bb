/*
 * Keeps a copy of the form being edited and shows it in the inputs. A user's edit changes one
 * field of m_form and sends the whole form out through edited(); showForm() takes a form back in,
 * replacing that copy and refreshing the texts, labels, error and save button. The constructor
 * leaves two field labels and the save button without text, so showForm() has to be called before
 * the card is seen.
 */
#include "screens/admin/discounts/rule_form_card.h"

#include "components/error_banner.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int ruleFieldWidth = 200;

// The hint asks an on-screen keyboard for number keys; it does not itself restrict what is typed.
QLineEdit* amountInput(const char* name) {
    auto* input = lineInput(name);
    input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

// Any type other than flat is labelled as a percentage; a flat rule with the symbol $ gives
// "Discount ($)".
QString valueLabelFor(const QString& type, const QString& symbol) {
    return type == DiscountType::flat ? QStringLiteral("Discount (") + symbol + QStringLiteral(")")
                                      : QStringLiteral("Discount (%)");
}

} // namespace

RuleFormCard::RuleFormCard(QWidget* parent)
    : QFrame(parent)
    , m_name(lineInput("ruleNameInput"))
    , m_minAmount(amountInput("ruleMinAmountInput"))
    , m_type(new QComboBox)
    , m_value(amountInput("ruleValueInput"))
    , m_minAmountField(sizedField(QString(), m_minAmount, ruleFieldWidth))
    , m_valueField(sizedField(QString(), m_value, ruleFieldWidth))
    , m_error(new ErrorBanner)
    , m_save(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("ruleFormCard"));
    setProperty("card", true);

    m_type->setObjectName(QStringLiteral("ruleTypeInput"));
    // The second argument is the item's data: showForm() finds the item by it and an edit reports
    // it, so the visible wording can change without affecting the form.
    m_type->addItem(QStringLiteral("Percent off"), DiscountType::percent);
    m_type->addItem(QStringLiteral("Flat amount off"), DiscountType::flat);
    m_minAmountField->setObjectName(QStringLiteral("ruleMinAmountField"));
    m_valueField->setObjectName(QStringLiteral("ruleValueField"));
    m_error->setObjectName(QStringLiteral("ruleFormError"));
    m_save->setObjectName(QStringLiteral("saveRuleButton"));
    m_save->setProperty("variant", "filled");
    m_cancel->setObjectName(QStringLiteral("cancelRuleButton"));
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Rule name"), m_name, ruleFieldWidth));
    flow->addWidget(m_minAmountField);
    flow->addWidget(sizedField(QStringLiteral("Discount type"), m_type, ruleFieldWidth));
    flow->addWidget(m_valueField);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(styledLabel(QStringLiteral("New discount rule"), TextStyle::heading));
    layout->addWidget(fields);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    // textEdited is raised by typing but not by setText(), so filling the inputs from showForm()
    // does not come back as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.name = text;
        emit edited(m_form);
    });
    connect(m_minAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.minAmount = text;
        emit edited(m_form);
    });
    // activated likewise comes from the user's choice and not from setCurrentIndex(); it is raised
    // even when the same item is picked again.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_form.discountType = m_type->itemData(index).toString();
        emit edited(m_form);
    });
    connect(m_value, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.discountValue = text;
        emit edited(m_form);
    });
    connect(m_save, &QPushButton::clicked, this, &RuleFormCard::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &RuleFormCard::cancelClicked);
}

void RuleFormCard::showForm(const RuleForm& form, const std::optional<QString>& error, bool saving,
                            const QString& symbol) {
    // The next edit sends this whole copy with one field changed, so an outdated copy would bring
    // back old values in the other fields.
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_minAmount, form.minAmount);
    // findData() gives -1 for a type that is not listed, which leaves the box with no selection.
    m_type->setCurrentIndex(m_type->findData(form.discountType));
    showInputText(m_value, form.discountValue);
    m_minAmountField->setLabel(QStringLiteral("Minimum spend (") + symbol + QStringLiteral(")"));
    // Picking another type does not relabel the field by itself; the label follows when showForm()
    // is called with the edited form.
    m_valueField->setLabel(valueLabelFor(form.discountType, symbol));
    m_error->setMessage(error);
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save rule"));
    // Prevents a second save click while one is under way; Cancel and the inputs stay usable.
    m_save->setEnabled(!saving);
}

} // namespace brisklane
