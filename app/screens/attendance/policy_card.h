#pragma once

#include "models/attendance_policy_form.h"

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brisklane {

/// "Resumption & checkout time": the policy's three inputs, "Save policy" and the result line
/// under it. The inputs report every keystroke through edited().
class PolicyCard : public QFrame {
    Q_OBJECT
public:
    explicit PolicyCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showPolicy(const AttendancePolicyForm& form, bool saving,
                    const std::optional<QString>& message);

signals:
    void edited(const brisklane::AttendancePolicyForm& form);
    void saveClicked();

private:
    AttendancePolicyForm m_form;
    QLineEdit* m_resumption;
    QLineEdit* m_checkout;
    QLineEdit* m_grace;
    QPushButton* m_save;
    QLabel* m_message;
};

} // namespace brisklane
