#pragma once

#include <QDialog>

namespace brisklane {

class ShiftSession;

/// "Open shift": the float the drawer starts with. Accepted once the shift is open.
class OpenShiftDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenShiftDialog(ShiftSession& session, QWidget* parent = nullptr);
};

} // namespace brisklane
