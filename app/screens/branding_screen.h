#pragma once

#include "models/category.h"
#include "screens/branding/settings_form.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace brisklane {

class AppState;
class BackupCard;
class BusinessCard;
class CategoriesCard;
class CloudSyncCard;
class ContactCard;
class ErrorBanner;
class IdentityCard;

/// "Branding & settings": the business settings that apply to every till, sent together by
/// "Save settings", after which the whole window follows them; and the cards that act at once:
/// product categories, "Sync now", and (for the super admin) the database backup. A super admin
/// also edits the identity: name, logo, favicon, default theme and accent. The inputs start from
/// the settings when the screen opens and keep the user's edits until saved.
class BrandingScreen : public QWidget {
    Q_OBJECT
public:
    explicit BrandingScreen(AppState& state, QWidget* parent = nullptr);

    bool isSuperAdmin() const { return m_superAdmin; }
    const SettingsForm& form() const { return m_form; }
    const std::optional<QString>& error() const { return m_error; }
    bool isSaved() const { return m_saved; }
    bool isSaving() const { return m_saving; }
    const QList<Category>& categories() const { return m_categories; }
    bool isSyncing() const { return m_syncing; }
    const std::optional<QString>& syncMessage() const { return m_syncMessage; }
    bool isExporting() const { return m_exporting; }
    bool isImporting() const { return m_importing; }
    const std::optional<QString>& backupMessage() const { return m_backupMessage; }

public slots:
    void save();
    void chooseLogo();
    void chooseFavicon();
    void addCategory();
    void deleteCategory(const brisklane::Category& category);
    void syncNow();
    void exportDatabase();
    void importDatabase();

private:
    /// Shows the state on every card and below them.
    void rebuild();
    void edit(const SettingsForm& form);

    QCoro::Task<> saveSettings(SettingsForm form);
    QCoro::Task<> pickImage(std::optional<QString> SettingsForm::*target, QString title);
    QCoro::Task<> loadCategories();
    QCoro::Task<> createCategory(QString name);
    QCoro::Task<> removeCategory(QString id);
    QCoro::Task<> runSync();
    QCoro::Task<> runExport();
    QCoro::Task<> runImport();

    AppState& m_state;
    const bool m_superAdmin;
    SettingsForm m_form;
    std::optional<QString> m_error;
    bool m_saved = false;
    bool m_saving = false;
    QList<Category> m_categories;
    bool m_syncing = false;
    std::optional<QString> m_syncMessage;
    bool m_exporting = false;
    bool m_importing = false;
    std::optional<QString> m_backupMessage;

    IdentityCard* m_identity = nullptr;
    BusinessCard* m_business;
    CategoriesCard* m_categoriesCard;
    CloudSyncCard* m_cloudSync;
    ContactCard* m_contact;
    BackupCard* m_backup = nullptr;
    ErrorBanner* m_errorBanner;
    QLabel* m_savedLabel;
    QPushButton* m_save;
};

} // namespace brisklane
