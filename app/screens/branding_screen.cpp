/*
 * Runs the settings screen: it holds the one current form and the progress of saving, syncing,
 * export and import, and hands them to the cards. Cards report through signals, the handlers
 * change the members, and rebuild shows them again. Server calls and dialogs are coroutines whose
 * tasks are dropped, so they run on by themselves and may resume after the screen is gone. That is
 * why they keep a QPointer to it and test it after waiting before they touch a member. Categories
 * take their own path, reloaded from the server after a change.
 */
#include "screens/branding_screen.h"

#include "api/api_client.h"
#include "components/confirm_dialog.h"
#include "components/error_banner.h"
#include "components/error_text.h"
#include "components/flow_layout.h"
#include "components/notice_dialog.h"
#include "components/page_header.h"
#include "components/picked_file.h"
#include "components/saved_file.h"
#include "components/scroll_page.h"
#include "components/text_style.h"
#include "components/transient_message.h"
#include "models/record_list.h"
#include "screens/branding/backup_card.h"
#include "screens/branding/backup_file.h"
#include "screens/branding/business_card.h"
#include "screens/branding/categories_card.h"
#include "screens/branding/cloud_sync_card.h"
#include "screens/branding/contact_card.h"
#include "screens/branding/identity_card.h"
#include "screens/service/service_card.h"
#include "state/app_state.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int brandingCardGap = 20;

bool isSuperAdminOf(const AppState& state) {
    // With nobody signed in the answer is false, so the restricted cards stay away.
    return state.user() && state.user()->isSuperAdmin();
}

/// "lastSyncedAt" of the settings that a sync answers with; none when it is absent.
std::optional<QString> syncedAtOf(const Json& answer) {
    const Json* settings = reading::objectOrNull(answer, "settings");
    return settings ? reading::textOrNone(*settings, "lastSyncedAt") : std::nullopt;
}

} // namespace

// The role is read once here, and it decides the cards, the validation and the body that is saved;
// a later change of user does not alter a screen already built. Without stored settings the form
// starts from a default BusinessSettings.
BrandingScreen::BrandingScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_superAdmin(isSuperAdminOf(state))
    , m_form(SettingsForm::of(state.settings().value_or(BusinessSettings{})))
    , m_business(new BusinessCard)
    , m_categoriesCard(new CategoriesCard)
    , m_cloudSync(new CloudSyncCard)
    , m_contact(new ContactCard)
    , m_errorBanner(new ErrorBanner)
    , m_savedLabel(styledLabel(QStringLiteral("Settings saved."), TextStyle::success))
    , m_save(new QPushButton) {
    setObjectName(QStringLiteral("brandingScreen"));
    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(
        m_superAdmin
            ? new PageHeader(
                  QStringLiteral("Branding & settings"),
                  QStringLiteral("Everything here applies across all tills for this business."))
            : new PageHeader(QStringLiteral("Settings"),
                             QStringLiteral("Business, tax, and receipt settings for this store. "
                                            "Logo and branding are managed by the super admin.")));

    auto* cards = new QWidget;
    auto* flow = new FlowLayout(brandingCardGap, brandingCardGap, cards);
    // The identity and backup cards are made only for a super admin, which is why rebuild tests
    // both pointers before using them.
    if (m_superAdmin) {
        m_identity = new IdentityCard;
        connect(m_identity, &IdentityCard::edited, this, &BrandingScreen::edit);
        connect(m_identity, &IdentityCard::chooseLogoClicked, this, &BrandingScreen::chooseLogo);
        connect(m_identity, &IdentityCard::chooseFaviconClicked, this,
                &BrandingScreen::chooseFavicon);
        flow->addWidget(m_identity);
    }
    flow->addWidget(m_business);
    flow->addWidget(m_categoriesCard);
    flow->addWidget(m_cloudSync);
    flow->addWidget(m_contact);
    flow->addWidget(new ServiceCard(state));
    if (m_superAdmin) {
        m_backup = new BackupCard;
        connect(m_backup, &BackupCard::exportClicked, this, &BrandingScreen::exportDatabase);
        connect(m_backup, &BackupCard::importClicked, this, &BrandingScreen::importDatabase);
        flow->addWidget(m_backup);
    }
    column->addWidget(cards);

    m_errorBanner->setObjectName(QStringLiteral("settingsError"));
    m_savedLabel->setObjectName(QStringLiteral("settingsSaved"));
    m_save->setObjectName(QStringLiteral("saveSettingsButton"));
    m_save->setProperty("variant", "filled");
    m_save->setMinimumHeight(40);
    m_save->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_errorBanner);
    column->addWidget(m_savedLabel);
    column->addWidget(m_save, 0, Qt::AlignLeft);
    column->addStretch(1);

    connect(m_business, &BusinessCard::edited, this, &BrandingScreen::edit);
    connect(m_cloudSync, &CloudSyncCard::edited, this, &BrandingScreen::edit);
    connect(m_contact, &ContactCard::edited, this, &BrandingScreen::edit);
    connect(m_categoriesCard, &CategoriesCard::addClicked, this, &BrandingScreen::addCategory);
    connect(m_categoriesCard, &CategoriesCard::deleteClicked, this,
            &BrandingScreen::deleteCategory);
    connect(m_cloudSync, &CloudSyncCard::syncClicked, this, &BrandingScreen::syncNow);
    connect(m_save, &QPushButton::clicked, this, &BrandingScreen::save);

    // The cards are filled from the form at once; the categories follow when the server has
    // answered.
    rebuild();
    loadCategories();
}

// Shows the whole state again after a change to any part of it, so handlers set members first and
// then call this. The categories are not included, as loadCategories passes them to their card
// itself.
void BrandingScreen::rebuild() {
    if (m_identity)
        m_identity->showForm(m_form);
    m_business->showForm(m_form);
    m_cloudSync->showForm(m_form);
    m_cloudSync->showSync(m_syncing, m_syncMessage);
    m_contact->showForm(m_form);
    if (m_backup)
        m_backup->showBackup(m_exporting, m_importing, m_backupMessage);
    m_errorBanner->setMessage(m_error);
    m_savedLabel->setVisible(m_saved);
    m_save->setEnabled(!m_saving);
    m_save->setText(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Save settings"));
}

// A card sends a whole form, not just the field that changed, so each card's copy has to be
// current. The rebuild sees to that: after a new tax rate on the business card, the contact card
// already holds that rate when a phone number is typed, and its form does not bring back the old
// one.
void BrandingScreen::edit(const SettingsForm& form) {
    m_form = form;
    rebuild();
}

// Saving

void BrandingScreen::save() {
    if (!m_saving)
        saveSettings(m_form);
}

// The form is a copy taken at the click. Edits made while the save runs stay in m_form and are not
// part of what is sent.
QCoro::Task<> BrandingScreen::saveSettings(SettingsForm form) {
    const QPointer self{this};
    m_saved = false;
    // Assigning the result also clears the error of an earlier attempt when the form is valid. The
    // rebuild below then shows the new error or the cleared banner, and an invalid form ends here
    // with nothing sent and the button still enabled.
    m_error = form.validationError(m_superAdmin);
    rebuild();
    if (m_error)
        co_return;
    m_saving = true;
    rebuild();
    try {
        co_await m_state.api()->updateSettings(form.saveBody(m_superAdmin));
        if (!self)
            co_return;
        // The shared settings are read again before the save counts as done, so m_saved is set
        // only after both calls succeeded.
        co_await m_state.refreshSettings();
        if (!self)
            co_return;
        m_saved = true;
    } catch (const std::exception& error) {
        // A failure can also arrive after the screen is gone, so the handler needs the same test
        // as the normal path.
        if (!self)
            co_return;
        m_error = errorText(error);
    }
    // Success and failure both come through here, which enables the button again.
    m_saving = false;
    rebuild();
}

// Logo and favicon

void BrandingScreen::chooseLogo() {
    pickImage(&SettingsForm::logoUrl, QStringLiteral("Choose a logo"));
}

void BrandingScreen::chooseFavicon() {
    pickImage(&SettingsForm::faviconUrl, QStringLiteral("Choose a favicon"));
}

// Shared by logo and favicon; target names the form field to fill. Closing the dialog without a
// file changes nothing.
QCoro::Task<> BrandingScreen::pickImage(std::optional<QString> SettingsForm::*target,
                                        QString title) {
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
        // The form may have been edited while the dialog was open, so the image goes into the
        // current one. The rebuild then passes it to the cards, whose next edit would otherwise
        // replace m_form with a form lacking the image.
        m_form.*target = imageDataUrl(*image);
        rebuild();
    } catch (const std::exception&) {
        // A file that cannot be read leaves the image as it was.
    }
}

// Categories

QCoro::Task<> BrandingScreen::loadCategories() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->listCategories();
        if (!self)
            co_return;
        // The list is replaced as a whole, so it follows the server's answer rather than local
        // guesses about what was added or removed.
        m_categories = recordsFrom<Category>(answer, "categories");
        m_categoriesCard->showCategories(m_categories);
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

void BrandingScreen::addCategory() {
    // Outer blanks are dropped: "  Tea " is sent as "Tea", and a name of blanks alone sends
    // nothing.
    const QString name = m_categoriesCard->typedName().trimmed();
    if (!name.isEmpty())
        createCategory(name);
}

QCoro::Task<> BrandingScreen::createCategory(QString name) {
    const QPointer self{this};
    try {
        co_await m_state.api()->createCategory(name);
        if (!self)
            co_return;
        // Cleared only once the server has accepted the name; after a refusal the typed text stays
        // for another try.
        m_categoriesCard->clearInput();
        // loadCategories handles its own failures, so a reload that fails is not reported as a
        // category that could not be created.
        co_await loadCategories();
    } catch (const std::exception& error) {
        if (self)
            TransientMessage::show(this, errorText(error));
    }
}

void BrandingScreen::deleteCategory(const Category& category) {
    // removeCategory takes the id by value. Its wait may outlast the referenced category, whose
    // list is replaced by the reload that follows.
    removeCategory(category.id);
}

QCoro::Task<> BrandingScreen::removeCategory(QString id) {
    const QPointer self{this};
    try {
        co_await m_state.api()->deleteCategory(id);
        if (!self)
            co_return;
        co_await loadCategories();
    } catch (const std::exception&) {
        // A failed delete leaves the list as it was.
    }
}

// Cloud sync

void BrandingScreen::syncNow() {
    // A second request during a running sync is ignored, whatever the state of the button.
    if (!m_syncing)
        runSync();
}

QCoro::Task<> BrandingScreen::runSync() {
    const QPointer self{this};
    m_syncing = true;
    // The message of the last sync goes away before the new one starts, so it cannot be taken for
    // the new result.
    m_syncMessage.reset();
    rebuild();
    try {
        const Json answer = co_await m_state.api()->syncNow();
        if (!self)
            co_return;
        // The time is put into the form from the answer, because refreshing the settings below
        // does not write to m_form here.
        m_form.lastSyncedAt = syncedAtOf(answer);
        m_syncMessage = QStringLiteral("Synced just now.");
        // Shows the result and the new time before the refresh is awaited; m_syncing is still
        // true, so the card stays in its syncing state until the end.
        rebuild();
        co_await m_state.refreshSettings();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_syncMessage = QStringLiteral("Sync failed: ") + errorText(error);
    }
    // Needed besides the tests above: the refresh is the last wait in the block, and the screen
    // may have gone during it.
    if (!self)
        co_return;
    m_syncing = false;
    rebuild();
}

// Backup

void BrandingScreen::exportDatabase() {
    if (!m_exporting)
        runExport();
}

QCoro::Task<> BrandingScreen::runExport() {
    const QPointer self{this};
    m_exporting = true;
    m_backupMessage.reset();
    rebuild();
    try {
        const SaveRequest request = backupSaveRequest(QDate::currentDate());
        const std::optional<QString> path =
            co_await saveDownload(this, m_state.api()->exportDatabase(), request);
        if (!self)
            co_return;
        // Without a path there is no file to name, so the message stays empty and only the busy
        // state ends.
        if (path)
            m_backupMessage = QStringLiteral("Backup saved to ") + *path;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_backupMessage = QStringLiteral("Export failed: ") + errorText(error);
    }
    m_exporting = false;
    rebuild();
}

void BrandingScreen::importDatabase() {
    if (!m_importing)
        runImport();
}

// Goes through picking, confirming, sending and a closing notice in that order. Nothing is sent
// and no member changes until the user has both picked a file and typed the confirmation, so
// backing out of either step leaves the screen as it was.
QCoro::Task<> BrandingScreen::runImport() {
    const QPointer self{this};
    try {
        const std::optional<PickedFile> backup = co_await pickBackupFile(this);
        if (!self || !backup)
            co_return;
        const bool confirmed = co_await confirmTypedAction(
            this, QStringLiteral("Replace all data on this install?"),
            QStringLiteral("Importing replaces every product, sale, staff account, and setting "
                           "currently on this install with what's in the file you picked. This "
                           "cannot be undone from within the app.\n\nType IMPORT to confirm."),
            QStringLiteral("IMPORT"), QStringLiteral("Cancel"), QStringLiteral("Replace data"));
        if (!self || !confirmed)
            co_return;
        m_importing = true;
        m_backupMessage.reset();
        rebuild();
        // The picked file is a local of the coroutine, so its bytes stay alive for the whole
        // upload.
        const Json answer = co_await m_state.api()->importDatabase(backup->bytes);
        if (!self)
            co_return;
        m_backupMessage = importMessage(answer);
        // Puts the result on the card behind the notice. The import still counts as running until
        // the notice is closed, since m_importing is reset only after that wait.
        rebuild();
        co_await showNotice(this, QStringLiteral("Import complete"),
                            QStringLiteral("This install now has the imported data. Quit and "
                                           "reopen Brisklane to continue — the background server "
                                           "needs to restart to pick it up."),
                            QStringLiteral("OK"));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // Also reached when the file cannot be read, as picking lies inside the same try block.
        m_backupMessage = QStringLiteral("Import failed: ") + errorText(error);
    }
    if (!self)
        co_return;
    m_importing = false;
    rebuild();
}

} // namespace brisklane
