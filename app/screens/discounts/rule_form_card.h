#pragma once

#include "components/form_card.h"
#include "models/rule_form.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace brisklane {

class LabelledField;

/// The "New discount rule" card: the inputs of a RuleForm side by side (wrapping when narrow) in
/// a form card. The inputs report every change through edited(); the card shows the form it is
/// given and never converts anything itself.
class RuleFormCard : public FormCard {
    Q_OBJECT
public:
    explicit RuleFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is, its amounts labelled with the currency symbol; inputs being
    /// typed in keep their text and cursor.
    void showForm(const RuleForm& form, const std::optional<QString>& error, bool saving,
                  const QString& symbol);

signals:
    void edited(const brisklane::RuleForm& form);

private:
    RuleForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_minAmount;
    QComboBox* m_type;
    QLineEdit* m_value;
    LabelledField* m_minAmountField;
    LabelledField* m_valueField;
};

} // namespace brisklane
