/*
 * Lists the vendors, opens a form card to add one and removes one after a confirmation. Whether
 * the card exists follows from m_form: the slots change that field and rebuild() makes, refills or
 * drops the card to match. Requests run in coroutines that the slots start without waiting for
 * them. As the screen may be destroyed during a wait, they hold a QPointer to it and test that
 * before touching members again. Adding and removing both end by loading the whole list anew.
 */
#include "screens/admin/vendors_screen.h"

#include "api/api_client.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "models/record_list.h"
#include "screens/admin/vendors/vendor_form_card.h"
#include "screens/admin/vendors/vendor_list.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

VendorsScreen::VendorsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_column(makeScrollPage(this))
    , m_list(new VendorList) {
    setObjectName(QStringLiteral("vendorsScreen"));

    auto* add = new QPushButton(themedIcon(QStringLiteral("truck"), &AppTokens::text),
                                QStringLiteral("Add vendor"));
    add->setObjectName(QStringLiteral("addVendorButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &VendorsScreen::addVendor);

    // The header goes in ahead of the list; rebuild() relies on this order when it inserts the
    // form card at index 1, between the two.
    m_column->addWidget(new PageHeader(
        QStringLiteral("Vendors & suppliers"),
        QStringLiteral("Who you stock from — link products to a vendor to track cost sources."),
        add));
    m_column->addWidget(m_list);
    m_column->addStretch(1);

    connect(m_list, &VendorList::removeClicked, this, &VendorsScreen::remove);
    // The rows take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, &VendorsScreen::showVendors);

    showVendors();
    refresh();
}

// Shows the form card while a form is open.
void VendorsScreen::rebuild() {
    // A card is made only when a form is open without one, so edits and error updates reuse the
    // card already there.
    if (m_form && !m_formCard) {
        m_formCard = new VendorFormCard;
        connect(m_formCard, &VendorFormCard::edited, this, [this](const VendorForm& form) {
            m_form = form;
            rebuild();
        });
        connect(m_formCard, &VendorFormCard::saveClicked, this, &VendorsScreen::save);
        connect(m_formCard, &VendorFormCard::cancelClicked, this, &VendorsScreen::cancelForm);
        m_column->insertWidget(1, m_formCard);
        m_formCard->show();
    } else if (!m_form && m_formCard) {
        dropFormCard();
    }
    // After the branches above a card exists only together with a form, which makes dereferencing
    // m_form valid here.
    if (m_formCard)
        m_formCard->showForm(*m_form, m_formError, m_saving);
}

void VendorsScreen::showVendors() {
    m_list->showVendors(m_vendors);
}

// Drops the form card; it goes once control is back in the event loop, as its own buttons may
// be what closed it.
void VendorsScreen::dropFormCard() {
    if (!m_formCard)
        return;
    m_formCard->hide();
    m_formCard->deleteLater();
    m_formCard = nullptr;
}

void VendorsScreen::addVendor() {
    // With the old card gone, rebuild() makes a new one for the blank form instead of refilling
    // the open one.
    dropFormCard();
    m_form = VendorForm{};
    rebuild();
}

void VendorsScreen::cancelForm() {
    m_form.reset();
    rebuild();
}

void VendorsScreen::refresh() {
    loadVendors();
}

QCoro::Task<> VendorsScreen::loadVendors() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->listVendors();
        if (!self)
            co_return;
        m_vendors = recordsFrom<Vendor>(answer, "vendors");
        showVendors();
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

void VendorsScreen::save() {
    // The m_saving test keeps a second click from creating the vendor twice while a request is
    // under way.
    if (m_form && !m_saving)
        saveVendor(*m_form);
}

// Takes the form by value, so the request's data does not depend on m_form, which may change or be
// reset during the wait.
QCoro::Task<> VendorsScreen::saveVendor(VendorForm form) {
    const QPointer self{this};
    // Assigned even when the form is valid, which clears the error of an earlier attempt.
    m_formError = form.validationError();
    rebuild();
    if (m_formError)
        co_return;
    m_saving = true;
    rebuild();
    try {
        co_await m_state.api()->createVendor(form.createBody());
        if (!self)
            co_return;
        m_form.reset();
        rebuild();
        // loadVendors() catches its own exceptions, so a failed reload is not reported as a failed
        // save.
        co_await loadVendors();
    } catch (const std::exception& error) {
        // m_form is left set, so the card stays open with its input and shows the error.
        if (self)
            m_formError = errorText(error);
    }
    if (!self)
        co_return;
    m_saving = false;
    rebuild();
}

void VendorsScreen::remove(const Vendor& vendor) {
    removeVendor(vendor);
}

// The vendor is a copy because the caller's reference need not last through the dialog and the
// request.
QCoro::Task<> VendorsScreen::removeVendor(Vendor vendor) {
    const QPointer self{this};
    try {
        const bool confirmed = co_await confirmAction(
            this, QStringLiteral("Remove vendor?"),
            QStringLiteral("Remove \"") + vendor.name +
                QStringLiteral("\"? Products linked to it will become unassigned."),
            QStringLiteral("Cancel"), QStringLiteral("Remove"));
        if (!self || !confirmed)
            co_return;
        co_await m_state.api()->deleteVendor(vendor.id);
        if (!self)
            co_return;
        co_await loadVendors();
    } catch (const std::exception&) {
        // A failed removal leaves the list as it was.
    }
}

} // namespace brisklane
