#pragma once

#include "models/settings_form.h"
#include "screens/branding/settings_card.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace brisklane {

class SettingsSession;

/// "Business": profile, currency (a common one picked, or any symbol typed), tax rate,
/// connectivity mode and the selling rules (an open shift to sell, the largest discount a cashier
/// may give), edited on the settings form.
class BusinessCard : public SettingsCard {
    Q_OBJECT
public:
    explicit BusinessCard(SettingsSession& settings, QWidget* parent = nullptr);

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
    QCheckBox* m_requireShift;
    QLineEdit* m_discountLimit;
};

} // namespace brisklane
