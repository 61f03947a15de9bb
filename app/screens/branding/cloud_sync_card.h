#pragma once

#include "screens/branding/settings_card.h"
#include "screens/branding/settings_form.h"

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace brisklane {

class AppCheckBox;

/// "Cloud sync": the switch and the frequency (both saved with the settings), when the last copy
/// succeeded, and "Sync now". Everything but the switch shows only while the switch is on.
class CloudSyncCard : public SettingsCard {
    Q_OBJECT
public:
    explicit CloudSyncCard(QWidget* parent = nullptr);

    void showForm(const SettingsForm& form);
    /// "Syncing…" on a disabled button while a sync runs; the message under it when there is one.
    void showSync(bool syncing, const std::optional<QString>& message);

signals:
    void edited(const brisklane::SettingsForm& form);
    void syncClicked();

private:
    SettingsForm m_form;
    AppCheckBox* m_enabled;
    QWidget* m_details;
    QComboBox* m_frequency;
    QLabel* m_lastSynced;
    QPushButton* m_sync;
    QLabel* m_message;
};

} // namespace brisklane
