#pragma once

#include "components/list_card.h"
#include "models/vendor.h"

#include <QList>

namespace brisklane {

class VendorRow;

/// The card listing the vendors in the service's order, one VendorRow each, or "No vendors added
/// yet." when there are none.
class VendorList : public ListCard {
    Q_OBJECT
public:
    explicit VendorList(QWidget* parent = nullptr);

    void showVendors(const QList<Vendor>& vendors);

    QList<VendorRow*> rows() const { return m_rows; }

signals:
    void removeClicked(const brisklane::Vendor& vendor);

private:
    QList<VendorRow*> m_rows;
};

} // namespace brisklane
