#pragma once

#include "models/settings_form.h"
#include "screens/branding/settings_card.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace brisklane {

class AppCheckBox;
class AppState;
class CloudSyncSession;
class SettingsSession;

/// "Cloud sync": the switch and the frequency (both edited on the settings form), when the last
/// copy succeeded, and "Sync now". Everything but the switch shows only while the switch is on.
class CloudSyncCard : public SettingsCard {
    Q_OBJECT
public:
    CloudSyncCard(AppState& state, SettingsSession& settings, QWidget* parent = nullptr);

    CloudSyncSession* session() const { return m_session; }
    void showForm(const SettingsForm& form);

signals:
    void edited(const brisklane::SettingsForm& form);

private:
    /// "Syncing…" on a disabled button while a sync runs; the message under it when there is one.
    void showSync();

    CloudSyncSession* m_session;
    SettingsForm m_form;
    AppCheckBox* m_enabled;
    QWidget* m_details;
    QComboBox* m_frequency;
    QLabel* m_lastSynced;
    QPushButton* m_sync;
    QLabel* m_message;
};

} // namespace brisklane
