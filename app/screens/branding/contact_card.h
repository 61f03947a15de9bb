#pragma once

#include "screens/branding/settings_card.h"
#include "screens/branding/settings_form.h"

class QLineEdit;
class QPlainTextEdit;

namespace brisklane {

/// "Receipt & contact": the lines printed at the bottom of every receipt. Reports every change
/// through edited().
class ContactCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ContactCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; an input being typed in keeps its text and cursor.
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);

private:
    QLineEdit* lineInput(const char* name, QString SettingsForm::*field);

    SettingsForm m_form;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_website;
    QPlainTextEdit* m_returnPolicy;
};

} // namespace brisklane
