#pragma once

#include "models/staff_form.h"

#include <QFrame>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brisklane {

class ErrorBanner;

/// The create-account card: name, e-mail, masked password and role, the error banner, and the
/// "Create account" and "Cancel" buttons. The inputs report every change through edited(); the
/// card shows the form it is given and never converts anything itself.
class StaffFormCard : public QFrame {
    Q_OBJECT
public:
    explicit StaffFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const StaffForm& form, const std::optional<QString>& error, bool creating);

signals:
    void edited(const brisklane::StaffForm& form);
    void createClicked();
    void cancelClicked();

private:
    StaffForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QComboBox* m_role;
    ErrorBanner* m_error;
    QPushButton* m_create;
    QPushButton* m_cancel;
};

} // namespace brisklane
