#pragma once

#include "models/shift.h"

#include <QDialog>

namespace brisklane {

/// One shift's breakdown over the reports: the till and who opened and closed it, the float,
/// what the sales took by method, refunds and voids, cash in and out, and the count against the
/// expected cash with the difference.
class ShiftDetailDialog : public QDialog {
    Q_OBJECT
public:
    ShiftDetailDialog(const Shift& shift, const QString& currencySymbol, QWidget* parent = nullptr);
};

} // namespace brisklane
