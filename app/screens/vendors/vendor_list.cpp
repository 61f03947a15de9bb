/*
 * Makes a fresh VendorRow for each vendor on every update and adds the vendor to the row's bare
 * click signal.
 */
#include "screens/vendors/vendor_list.h"

#include "screens/vendors/vendor_row.h"

#include <QLabel>

namespace brisklane {

VendorList::VendorList(QWidget* parent)
    : ListCard(QStringLiteral("No vendors added yet."), parent) {
    setObjectName(QStringLiteral("vendorList"));
    emptyLabel()->setObjectName(QStringLiteral("noVendorsLabel"));
}

void VendorList::showVendors(const QList<Vendor>& vendors) {
    m_rows.clear();
    QList<QWidget*> widgets;
    for (const Vendor& vendor : vendors) {
        auto* row = new VendorRow(vendor);
        // The lambda captures a copy of the vendor, because the list passed in may be gone when
        // the button is clicked.
        connect(row, &VendorRow::removeClicked, this,
                [this, vendor] { emit removeClicked(vendor); });
        m_rows.append(row);
        widgets.append(row);
    }
    setRows(widgets);
}

} // namespace brisklane
