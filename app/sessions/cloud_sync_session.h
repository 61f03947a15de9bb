#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class SettingsSession;

/// "Sync now": one copy to the cloud at a time, and what the last one said. A copy that went
/// through shows its moment on the settings form (which lives as long as this) and has the till
/// read the settings again.
class CloudSyncSession : public QObject {
    Q_OBJECT
public:
    CloudSyncSession(AppState& state, SettingsSession& settings, QObject* parent = nullptr);

    bool isSyncing() const { return m_syncing; }
    const std::optional<QString>& message() const { return m_message; }

public slots:
    void syncNow();

signals:
    void changed();

private:
    QCoro::Task<> runSync();

    AppState& m_state;
    SettingsSession& m_settings;
    bool m_syncing = false;
    std::optional<QString> m_message;
};

} // namespace brisklane
