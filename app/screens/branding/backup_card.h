#pragma once

#include "screens/branding/settings_card.h"

#include <optional>

class QLabel;
class QPushButton;

namespace brisklane {

/// "Backup & restore", for the super admin: export the whole database to a file, or replace it
/// with one. The screen runs both; each button is disabled while its own operation runs.
class BackupCard : public SettingsCard {
    Q_OBJECT
public:
    explicit BackupCard(QWidget* parent = nullptr);

    void showBackup(bool exporting, bool importing, const std::optional<QString>& message);

signals:
    void exportClicked();
    void importClicked();

private:
    QPushButton* m_export;
    QPushButton* m_import;
    QLabel* m_message;
};

} // namespace brisklane
