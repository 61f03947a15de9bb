#pragma once

#include <QDialog>

namespace brisklane {

class ShiftSession;

/// "Cash in / out": money put into the drawer or taken out of it, with the reason. Accepted once
/// it is recorded.
class CashMovementDialog : public QDialog {
    Q_OBJECT
public:
    explicit CashMovementDialog(ShiftSession& session, QWidget* parent = nullptr);
};

} // namespace brisklane
