#pragma once

#include "screens/branding/settings_card.h"
#include "screens/branding/settings_form.h"

class QComboBox;
class QLineEdit;

namespace brisklane {

/// "Business": profile, currency (a common one picked, or any symbol typed), tax rate and
/// connectivity mode. Reports every change through edited().
class BusinessCard : public SettingsCard {
    Q_OBJECT
public:
    explicit BusinessCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; the currency choice shows the entry of the typed symbol, or
    /// "Custom symbol" when there is none.
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);

private:
    SettingsForm m_form;
    QComboBox* m_profile;
    QComboBox* m_currency;
    QLineEdit* m_taxRate;
    QLineEdit* m_symbol;
    QComboBox* m_connectivity;
};

} // namespace brisklane
