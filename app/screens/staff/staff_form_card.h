#pragma once

#include "components/form_card.h"
#include "models/staff_form.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace brisklane {

/// The create-account card: name, e-mail, masked password and role in a form card with
/// "Create account". The inputs report every change through edited(); the
/// card shows the form it is given and never converts anything itself.
class StaffFormCard : public FormCard {
    Q_OBJECT
public:
    explicit StaffFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const StaffForm& form, const std::optional<QString>& error, bool creating);

signals:
    void edited(const brisklane::StaffForm& form);

private:
    StaffForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QComboBox* m_role;
};

} // namespace brisklane
