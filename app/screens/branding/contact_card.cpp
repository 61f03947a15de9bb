/*
 * Edits the contact details and return policy of the receipt. The three single-line inputs are
 * bound to fields of m_form by boundInput, while the multi-line policy is wired by hand in the
 * constructor. showForm replaces m_form first and then updates the inputs, an order the policy's
 * change handler relies on.
 */
#include "screens/branding/contact_card.h"

#include "components/bound_input.h"
#include "components/input_text.h"
#include "screens/branding/bound_settings.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace brisklane {

namespace {

constexpr int returnPolicyLines = 3;

} // namespace

// The bound inputs are given m_form while members are still being initialised, so m_form has to
// stay declared before them in the class.
ContactCard::ContactCard(SettingsSession& settings, QWidget* parent)
    : SettingsCard(QStringLiteral("Receipt & contact"), QStringLiteral("contactCard"), parent)
    , m_phone(boundInput(this, m_form, &SettingsForm::companyPhone, "companyPhoneInput"))
    , m_email(boundInput(this, m_form, &SettingsForm::companyEmail, "companyEmailInput"))
    , m_website(boundInput(this, m_form, &SettingsForm::companyWebsite, "companyWebsiteInput"))
    , m_returnPolicy(new QPlainTextEdit) {
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_returnPolicy->setObjectName(QStringLiteral("returnPolicyInput"));
    // Tab moves on to the next input instead of putting a tab character into the policy.
    m_returnPolicy->setTabChangesFocus(true);
    // Three lines in sight, and the input's padding and border around them.
    const int frame =
        2 * (8 + 1) + 2 * static_cast<int>(m_returnPolicy->document()->documentMargin());
    // With a line spacing of 16 and a document margin of 4, the frame is 18 + 8 = 26 and the
    // height 3 * 16 + 26 = 74 pixels.
    m_returnPolicy->setFixedHeight(m_returnPolicy->fontMetrics().lineSpacing() * returnPolicyLines +
                                   frame);

    addLine(QStringLiteral("Shown at the bottom of every printed receipt."));
    addField(QStringLiteral("Phone number"), m_phone);
    addField(QStringLiteral("Email"), m_email);
    addField(QStringLiteral("Website (optional)"), m_website);
    addField(QStringLiteral("Return policy"), m_returnPolicy);

    connect(m_returnPolicy, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_returnPolicy->toPlainText();
        // textChanged also fires when showForm sets the text. By then m_form holds the same text,
        // so the handler stops here and no edit is sent back.
        if (text == m_form.returnPolicy)
            return;
        m_form.returnPolicy = text;
        emit edited(m_form);
    });
    bindSettings(this, settings);
}

void ContactCard::showForm(const SettingsForm& form) {
    m_form = form;
    showInputText(m_phone, form.companyPhone);
    showInputText(m_email, form.companyEmail);
    showInputText(m_website, form.companyWebsite);
    // setPlainText would move the cursor to the start and drop the undo history, so equal text is
    // left alone.
    if (m_returnPolicy->toPlainText() != form.returnPolicy)
        m_returnPolicy->setPlainText(form.returnPolicy);
}

} // namespace brisklane
