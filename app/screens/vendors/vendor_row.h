#pragma once

#include "models/vendor.h"

#include <QWidget>
#include <optional>

namespace brisklane {

/// The vendor's phone and e-mail joined by " · ", or the one of them it has; none when it has
/// neither.
std::optional<QString> vendorContactLine(const Vendor& vendor);

/// One vendor of the list: the name and, under it, each when present, the contact name, the
/// phone and e-mail line and the address; a "Remove" button at the right.
class VendorRow : public QWidget {
    Q_OBJECT
public:
    explicit VendorRow(const Vendor& vendor, QWidget* parent = nullptr);

signals:
    void removeClicked();
};

} // namespace brisklane
