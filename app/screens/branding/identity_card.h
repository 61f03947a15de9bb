#pragma once

#include "screens/branding/settings_card.h"
#include "screens/branding/settings_form.h"

class QComboBox;
class QLineEdit;

namespace brisklane {

class ImageChoiceRow;

/// "Identity", for the super admin: the software name, logo, favicon, default theme and accent.
/// Reports every change through edited(); the images are chosen by the screen.
class IdentityCard : public SettingsCard {
    Q_OBJECT
public:
    explicit IdentityCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; an input being typed in keeps its text and cursor.
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);
    void chooseLogoClicked();
    void chooseFaviconClicked();

private:
    SettingsForm m_form;
    QLineEdit* m_name;
    ImageChoiceRow* m_logo;
    ImageChoiceRow* m_favicon;
    QComboBox* m_theme;
    QComboBox* m_accent;
};

} // namespace brisklane
