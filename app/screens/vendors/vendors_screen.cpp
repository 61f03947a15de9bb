/*
 * Assembles the vendors page around a VendorsSession. The header button opens the session's form,
 * a holder shows the form card, and the list is drawn again from the session's records at each
 * change. Removal goes from a row through the list to a confirmation, and only then to the
 * session.
 */
#include "screens/vendors/vendors_screen.h"

#include "components/confirm_then.h"
#include "components/form_card_holder.h"
#include "components/header_action.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "screens/vendors/vendor_form_card.h"
#include "screens/vendors/vendor_list.h"
#include "state/app_state.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

VendorsScreen::VendorsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_session(state)
    , m_list(new VendorList) {
    setObjectName(QStringLiteral("vendorsScreen"));
    QVBoxLayout* column = makeScrollPage(this);

    QPushButton* add =
        headerAction(QStringLiteral("truck"), QStringLiteral("Add vendor"), "addVendorButton");
    connect(add, &QPushButton::clicked, this, [this] { m_session.form().open(); });

    column->addWidget(new PageHeader(
        QStringLiteral("Vendors & suppliers"),
        QStringLiteral("Who you stock from — link products to a vendor to track cost sources."),
        add));
    column->addWidget(m_list);
    column->addStretch(1);

    // The lambda below keeps this reference, which stays valid because the form belongs to
    // m_session, a member of the screen.
    const auto& form = m_session.form();
    m_card = holdListForm<VendorFormCard>(
        m_session, column, 1,
        [&form](VendorFormCard& card) {
            // Dereferences the form unchecked, so it may run only while a form is open.
            card.showForm(*form.form(), form.error(), form.isSaving());
        },
        this);

    const auto showVendors = [this] { m_list->showVendors(m_session.records()); };
    connect(m_list, &VendorList::removeClicked, this, &VendorsScreen::remove);
    connect(&m_session, &ListProgress::changed, this, showVendors);
    // The rows take the theme's colours when they are made.
    connect(&state, &AppState::changed, this, showVendors);

    // Shows the records the session has now; the refresh then delivers the loaded ones through the
    // connection made above.
    showVendors();
    m_session.refresh();
}

VendorFormCard* VendorsScreen::formCard() const {
    // The cast relies on the holder having been set up for VendorFormCard in the constructor. A
    // null card stays null through it.
    return static_cast<VendorFormCard*>(m_card->card());
}

void VendorsScreen::remove(const Vendor& vendor) {
    // The callback holds its own copy of the vendor, as the answer may come after the caller's
    // reference has ended.
    confirmThen(this, QStringLiteral("Remove vendor?"),
                QStringLiteral("Remove \"") + vendor.name +
                    QStringLiteral("\"? Products linked to it will become unassigned."),
                QStringLiteral("Remove"), [this, vendor] { m_session.remove(vendor); });
}

} // namespace brisklane
