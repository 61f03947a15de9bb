/*
 * Edits the name, images, theme and accent of the software on a local copy of the settings form.
 * Text and drop-downs are bound to fields of m_form, while an image goes through pickImage, a
 * coroutine that waits for the file dialog. Changes leave through edited with the whole form, and
 * showForm is what puts a form, including its image previews, on screen.
 */
#include "screens/branding/identity_card.h"

#include "components/bound_input.h"
#include "components/input_text.h"
#include "components/picked_file.h"
#include "screens/branding/bound_settings.h"
#include "screens/branding/image_choice_row.h"
#include "screens/branding/settings_choices.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int logoPreviewSize = 44;
constexpr int faviconPreviewSize = 28;

} // namespace

// m_form must stay declared before the inputs, since boundInput receives it while the members are
// being initialised.
IdentityCard::IdentityCard(SettingsSession& settings, QWidget* parent)
    : SettingsCard(QStringLiteral("Identity"), QStringLiteral("identityCard"), parent)
    , m_name(boundInput(this, m_form, &SettingsForm::softwareName, "softwareNameInput"))
    , m_logo(new ImageChoiceRow(QStringLiteral("Logo"), logoPreviewSize, QStringLiteral("logo")))
    , m_favicon(new ImageChoiceRow(QStringLiteral("Favicon"), faviconPreviewSize,
                                   QStringLiteral("favicon")))
    , m_theme(choiceBox(themeChoices(), QStringLiteral("themeChoice")))
    , m_accent(choiceBox(accentChoices(), QStringLiteral("accentChoice"))) {
    addField(QStringLiteral("Software name"), m_name,
             QStringLiteral("Shown in the sidebar, browser tab, and on receipts."));
    addWidget(m_logo);
    addWidget(m_favicon);
    addField(QStringLiteral("Default theme for new devices"), m_theme);
    addField(QStringLiteral("Accent colour"), m_accent,
             QStringLiteral("The logo itself never changes — this only recolours buttons, "
                            "highlights, and the login screen."));

    bindChoice(this, m_form, &SettingsForm::themeMode, m_theme);
    bindChoice(this, m_form, &SettingsForm::accentPalette, m_accent);
    // The returned task is dropped; a QCoro task starts at once and runs on without its handle.
    // The member pointer tells the shared coroutine which image to replace.
    connect(m_logo, &ImageChoiceRow::chooseClicked, this,
            [this] { pickImage(&SettingsForm::logoUrl, QStringLiteral("Choose a logo")); });
    connect(m_favicon, &ImageChoiceRow::chooseClicked, this,
            [this] { pickImage(&SettingsForm::faviconUrl, QStringLiteral("Choose a favicon")); });
    bindSettings(this, settings);
}

// The title is taken by value so that it lives in the coroutine frame, as the caller's temporary
// is gone once the dialog is awaited.
QCoro::Task<> IdentityCard::pickImage(std::optional<QString> SettingsForm::*target, QString title) {
    // The card may be destroyed while the dialog is open; the pointer then turns null and nothing
    // of the card is touched after the wait.
    const QPointer self{this};
    try {
        // Built before the co_await: GCC 12 destroys an aggregate built inside a co_await
        // expression twice.
        const FileRequest request{.title = title,
                                  .nameFilter = imageFileFilter,
                                  .dialogName = QStringLiteral("imageFileDialog")};
        const std::optional<PickedFile> image = co_await pickFile(this, request);
        if (!self || !image)
            co_return;
        // Writes into m_form as it is now, not a copy from before the dialog, so a form shown in
        // the meantime keeps its other values.
        m_form.*target = imageDataUrl(*image);
        emit edited(m_form);
    } catch (const std::exception&) {
        // A file that cannot be read leaves the image as it was.
    }
}

// A theme or accent that none of the entries has leaves its drop-down with nothing chosen.
void IdentityCard::showForm(const SettingsForm& form) {
    m_form = form;
    showInputText(m_name, form.softwareName);
    m_logo->showImage(form.logoUrl);
    m_favicon->showImage(form.faviconUrl);
    showChoice(m_theme, form.themeMode);
    showChoice(m_accent, form.accentPalette);
}

} // namespace brisklane
