#pragma once

#include "models/settings_form.h"
#include "screens/branding/settings_card.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLineEdit;

namespace brisklane {

class ImageChoiceRow;
class SettingsSession;

/// "Identity", for the super admin: the software name, logo, favicon, default theme and accent,
/// edited on the settings form. A chosen image is only previewed until the form is saved.
class IdentityCard : public SettingsCard {
    Q_OBJECT
public:
    explicit IdentityCard(SettingsSession& settings, QWidget* parent = nullptr);

    /// Shows the form as it now is; an input being typed in keeps its text and cursor.
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);

private:
    QCoro::Task<> pickImage(std::optional<QString> SettingsForm::*target, QString title);

    SettingsForm m_form;
    QLineEdit* m_name;
    ImageChoiceRow* m_logo;
    ImageChoiceRow* m_favicon;
    QComboBox* m_theme;
    QComboBox* m_accent;
};

} // namespace brisklane
