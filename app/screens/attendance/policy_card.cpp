/*
 * Shows the attendance policy as three text inputs with a save button and a result line. Data goes
 * round through the owner: the inputs are bound to m_form and report edits, and showPolicy()
 * brings the form back together with the saving state and the message. The card itself neither
 * validates nor saves.
 */
#include "screens/attendance/policy_card.h"

#include "components/bound_input.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

// The initialisers pass m_form to boundInput(), which works because the class declares it ahead of
// the inputs; members are constructed in the order of declaration.
PolicyCard::PolicyCard(QWidget* parent)
    : QFrame(parent)
    , m_resumption(
          boundInput(this, m_form, &AttendancePolicyForm::resumptionTime, "resumptionInput"))
    , m_checkout(boundInput(this, m_form, &AttendancePolicyForm::checkoutTime, "checkoutInput"))
    , m_grace(boundInput(this, m_form, &AttendancePolicyForm::lateGraceMinutes, "graceInput"))
    , m_save(new QPushButton)
    , m_message(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("policyCard"));
    setProperty("card", true);

    // Only a hint for input methods such as on-screen keyboards. It does not filter what is typed,
    // so the text may still hold other characters.
    m_grace->setInputMethodHints(Qt::ImhDigitsOnly);
    m_save->setObjectName(QStringLiteral("savePolicyButton"));
    m_save->setProperty("variant", "filled");
    m_save->setMinimumHeight(40);
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, &PolicyCard::saveClicked);
    m_message->setObjectName(QStringLiteral("policyMessage"));
    m_message->setWordWrap(true);

    auto* hint = styledLabel(QStringLiteral("A clock-in after resumption + grace counts as late; a "
                                            "clock-out before checkout counts as leaving early."),
                             TextStyle::muted);
    hint->setWordWrap(true);

    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(10);
    inputs->addWidget(new LabelledField(QStringLiteral("Resumption (HH:mm)"), m_resumption));
    inputs->addWidget(new LabelledField(QStringLiteral("Checkout (HH:mm)"), m_checkout));
    inputs->addWidget(new LabelledField(QStringLiteral("Grace (min)"), m_grace));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(
        styledLabel(QStringLiteral("Resumption & checkout time"), TextStyle::heading));
    layout->addWidget(hint);
    layout->addLayout(inputs);
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    layout->addWidget(m_message);
    layout->addStretch(1);
}

void PolicyCard::showPolicy(const AttendancePolicyForm& form, bool saving,
                            const std::optional<QString>& message) {
    // Replaced before the inputs are written, so the form they are bound to already holds the
    // values they are about to show.
    m_form = form;
    showInputText(m_resumption, form.resumptionTime);
    showInputText(m_checkout, form.checkoutTime);
    showInputText(m_grace, form.lateGraceMinutes);
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save policy"));
    // Blocks a second click during a save; the inputs stay open for typing.
    m_save->setEnabled(!saving);
    m_message->setText(message.value_or(QString()));
    // Goes by presence, not by content: an empty message still shows the line, while none hides it
    // and frees its space.
    m_message->setVisible(message.has_value());
}

} // namespace brisklane
