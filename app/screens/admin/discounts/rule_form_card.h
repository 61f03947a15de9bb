#pragma once

#include "models/rule_form.h"

#include <QFrame>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brisklane {

class ErrorBanner;
class LabelledField;

/// The "New discount rule" card: the inputs of a RuleForm side by side (wrapping when narrow),
/// the error banner and the save and cancel buttons. The inputs report every change through
/// edited(); the card shows the form it is given and never converts anything itself.
class RuleFormCard : public QFrame {
    Q_OBJECT
public:
    explicit RuleFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is, its amounts labelled with the currency symbol; inputs being
    /// typed in keep their text and cursor.
    void showForm(const RuleForm& form, const std::optional<QString>& error, bool saving,
                  const QString& symbol);

signals:
    void edited(const brisklane::RuleForm& form);
    void saveClicked();
    void cancelClicked();

private:
    RuleForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_minAmount;
    QComboBox* m_type;
    QLineEdit* m_value;
    LabelledField* m_minAmountField;
    LabelledField* m_valueField;
    ErrorBanner* m_error;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace brisklane
