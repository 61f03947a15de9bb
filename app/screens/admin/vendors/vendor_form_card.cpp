/*
 * Lays out the form for a new vendor and passes typing and clicks on to its owner. The inputs are
 * bound to the card's own copy of the form, edits go out through edited(), and the owner answers
 * with showForm(), which sets the inputs, the error and the save button. Nothing is checked or
 * saved here.
 */
#include "screens/admin/vendors/vendor_form_card.h"

#include "components/bound_input.h"
#include "components/error_banner.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int vendorFieldWidth = 240;

} // namespace

// boundInput is given m_form by reference, so m_form has to stay declared before the inputs, or
// they would be bound to a form not yet constructed. The save button gets its text only in
// showForm(), so the owner has to call that before the card is seen.
VendorFormCard::VendorFormCard(QWidget* parent)
    : QFrame(parent)
    , m_name(boundInput(this, m_form, &VendorForm::name, "vendorNameInput"))
    , m_contactName(boundInput(this, m_form, &VendorForm::contactName, "vendorContactInput"))
    , m_phone(boundInput(this, m_form, &VendorForm::phone, "vendorPhoneInput"))
    , m_email(boundInput(this, m_form, &VendorForm::email, "vendorEmailInput"))
    , m_address(boundInput(this, m_form, &VendorForm::address, "vendorAddressInput"))
    , m_error(new ErrorBanner)
    , m_save(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("vendorFormCard"));
    setProperty("card", true);

    m_error->setObjectName(QStringLiteral("vendorFormError"));
    m_save->setObjectName(QStringLiteral("saveVendorButton"));
    m_save->setProperty("variant", "filled");
    m_cancel->setObjectName(QStringLiteral("cancelVendorButton"));
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_save, &QPushButton::clicked, this, &VendorFormCard::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &VendorFormCard::cancelClicked);

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Vendor / business name"), m_name, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Contact person"), m_contactName, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Phone"), m_phone, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Email"), m_email, vendorFieldWidth));
    // As wide as two fields and the gap between them, 480 plus formFieldGap, so that the address
    // lines up with a pair of fields above it.
    flow->addWidget(
        sizedField(QStringLiteral("Address"), m_address, 2 * vendorFieldWidth + formFieldGap));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(styledLabel(QStringLiteral("New vendor"), TextStyle::heading));
    layout->addWidget(fields);
    layout->addWidget(m_error);
    layout->addLayout(buttons);
}

void VendorFormCard::showForm(const VendorForm& form, const std::optional<QString>& error,
                              bool saving) {
    // The whole form is taken over, not just the texts: edited() reports a complete VendorForm, so
    // a stale copy here could bring back old values of the other fields at the next keystroke.
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_contactName, form.contactName);
    showInputText(m_phone, form.phone);
    showInputText(m_email, form.email);
    showInputText(m_address, form.address);
    m_error->setMessage(error);
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save vendor"));
    // Disabled while saving, so a second click can't ask for another save; Cancel stays enabled.
    m_save->setEnabled(!saving);
}

} // namespace brisklane
