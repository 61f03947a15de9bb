/*
 * Lays out the inputs for a new vendor and keeps a VendorForm, m_form, in step with them. Typing
 * goes through the bound inputs into m_form and out as edited(); the owner answers through
 * showForm, which overwrites m_form and the inputs with the state it holds.
 */
#include "screens/vendors/vendor_form_card.h"

#include "components/bound_input.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"

#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int vendorFieldWidth = 240;

} // namespace

// Each input is bound to one member of m_form. The header declares m_form ahead of the input
// pointers, so it is already constructed when the bindings are made.
VendorFormCard::VendorFormCard(QWidget* parent)
    : FormCard({QStringLiteral("New vendor"), QStringLiteral("Save vendor")},
               {"vendorFormCard", "vendorFormError", "saveVendorButton", "cancelVendorButton"},
               parent)
    , m_name(boundInput(this, m_form, &VendorForm::name, "vendorNameInput"))
    , m_contactName(boundInput(this, m_form, &VendorForm::contactName, "vendorContactInput"))
    , m_phone(boundInput(this, m_form, &VendorForm::phone, "vendorPhoneInput"))
    , m_email(boundInput(this, m_form, &VendorForm::email, "vendorEmailInput"))
    , m_address(boundInput(this, m_form, &VendorForm::address, "vendorAddressInput")) {
    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Vendor / business name"), m_name, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Contact person"), m_contactName, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Phone"), m_phone, vendorFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Email"), m_email, vendorFieldWidth));
    // Spans two ordinary fields and the gap between them, 2 × 240 = 480 plus formFieldGap, so its
    // right edge lines up with the second field of a row.
    flow->addWidget(
        sizedField(QStringLiteral("Address"), m_address, 2 * vendorFieldWidth + formFieldGap));
    addFields(fields);
}

void VendorFormCard::showForm(const VendorForm& form, const std::optional<QString>& error,
                              bool saving) {
    // Without this copy the next keystroke would report the other fields as they were before,
    // undoing whatever the owner had changed in them.
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_contactName, form.contactName);
    showInputText(m_phone, form.phone);
    showInputText(m_email, form.email);
    showInputText(m_address, form.address);
    showProgress(error, saving);
}

} // namespace brisklane
