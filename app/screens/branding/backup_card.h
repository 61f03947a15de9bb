#pragma once

#include "screens/branding/settings_card.h"

class QLabel;
class QPushButton;

namespace brisklane {

class AppState;
class BackupSession;

/// "Backup & restore", for the super admin: export the whole database to a file, or replace it
/// with one. Each button is disabled while its own operation runs.
class BackupCard : public SettingsCard {
    Q_OBJECT
public:
    explicit BackupCard(AppState& state, QWidget* parent = nullptr);

    BackupSession* session() const { return m_session; }

private:
    void showBackup();

    BackupSession* m_session;
    QPushButton* m_export;
    QPushButton* m_import;
    QLabel* m_message;
};

} // namespace brisklane
