/*
 * Edits the name, theme and accent in a private copy of the settings form and emits the whole copy
 * after each change. The two image rows work differently: their clicks are only passed on, and a
 * picked image comes back through showForm(). That method also renews the copy, which must stay
 * current because an edit sends every setting in it and not just the changed one.
 */
#include "screens/branding/identity_card.h"

#include "components/input_text.h"
#include "screens/branding/image_choice_row.h"
#include "screens/branding/settings_choices.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int logoPreviewSize = 44;
constexpr int faviconPreviewSize = 28;

} // namespace

IdentityCard::IdentityCard(QWidget* parent)
    : SettingsCard(QStringLiteral("Identity"), QStringLiteral("identityCard"), parent)
    , m_name(new QLineEdit)
    , m_logo(new ImageChoiceRow(QStringLiteral("Logo"), logoPreviewSize, QStringLiteral("logo")))
    , m_favicon(new ImageChoiceRow(QStringLiteral("Favicon"), faviconPreviewSize,
                                   QStringLiteral("favicon")))
    , m_theme(choiceBox(themeChoices(), QStringLiteral("themeChoice")))
    , m_accent(choiceBox(accentChoices(), QStringLiteral("accentChoice"))) {
    m_name->setObjectName(QStringLiteral("softwareNameInput"));
    addField(QStringLiteral("Software name"), m_name,
             QStringLiteral("Shown in the sidebar, browser tab, and on receipts."));
    addWidget(m_logo);
    addWidget(m_favicon);
    addField(QStringLiteral("Default theme for new devices"), m_theme);
    addField(QStringLiteral("Accent colour"), m_accent,
             QStringLiteral("The logo itself never changes — this only recolours buttons, "
                            "highlights, and the login screen."));

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.softwareName = text;
        emit edited(m_form);
    });
    // activated fires when the user picks an entry, not when showChoice() sets the index, so
    // showing a form is not taken for an edit. It also fires when the entry already shown is
    // picked again.
    connect(m_theme, &QComboBox::activated, this, [this](int index) {
        m_form.themeMode = m_theme->itemData(index).toString();
        emit edited(m_form);
    });
    connect(m_accent, &QComboBox::activated, this, [this](int index) {
        m_form.accentPalette = m_accent->itemData(index).toString();
        emit edited(m_form);
    });
    // Signal to signal: m_form stays as it is until the owner has an image to show.
    connect(m_logo, &ImageChoiceRow::chooseClicked, this, &IdentityCard::chooseLogoClicked);
    connect(m_favicon, &ImageChoiceRow::chooseClicked, this, &IdentityCard::chooseFaviconClicked);
}

// Safe to call from within edited(): none of the signals connected above fires for values set by
// code.
void IdentityCard::showForm(const SettingsForm& form) {
    m_form = form;
    showInputText(m_name, form.softwareName);
    m_logo->showImage(form.logoUrl);
    m_favicon->showImage(form.faviconUrl);
    showChoice(m_theme, form.themeMode);
    showChoice(m_accent, form.accentPalette);
}

} // namespace brisklane
