#pragma once

#include "models/form_session.h"
#include "models/settings_form.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The business settings while the settings screen shows them: one form, always open, that the
/// identity, business, cloud sync and contact cards edit together, started from the settings the
/// till holds and kept with the user's edits until saved. A save sends the form, then reads the
/// settings again so that the whole window follows them.
class SettingsSession : public QObject {
    Q_OBJECT
public:
    explicit SettingsSession(AppState& state, QObject* parent = nullptr);

    /// The identity (name, logo, favicon, theme, accent) is the super admin's alone to edit and
    /// send.
    bool editsIdentity() const { return m_superAdmin; }
    const SettingsForm& form() const { return *m_form.form(); }
    const std::optional<QString>& error() const { return m_form.error(); }
    bool isSaving() const { return m_form.isSaving(); }
    /// Since the last save went through, until the next one starts.
    bool isSaved() const { return m_saved; }

public slots:
    void edit(const brisklane::SettingsForm& form);
    /// The moment of the last cloud copy, as a sync answered it; the edits stay.
    void showSynced(const std::optional<QString>& lastSyncedAt);
    void save();

signals:
    void changed();

private:
    QCoro::Task<> saveSettings();

    AppState& m_state;
    const bool m_superAdmin;
    FormSession<SettingsForm> m_form;
    bool m_saved = false;
};

} // namespace brisklane
