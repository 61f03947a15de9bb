#pragma once

#include "models/settings_form.h"
#include "screens/branding/settings_card.h"

class QLineEdit;
class QPlainTextEdit;

namespace brisklane {

class SettingsSession;

/// "Receipt & contact": the lines printed at the bottom of every receipt, edited on the settings
/// form.
class ContactCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ContactCard(SettingsSession& settings, QWidget* parent = nullptr);

    /// Shows the form as it now is; an input being typed in keeps its text and cursor.
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);

private:
    SettingsForm m_form;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_website;
    QPlainTextEdit* m_returnPolicy;
};

} // namespace brisklane
