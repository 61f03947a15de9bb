/*
 * Keeps one form of the business settings open from construction on, and saves it by checking it,
 * sending it through the API client and then refreshing the settings in the state.
 */
#include "sessions/settings_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

SettingsSession::SettingsSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_superAdmin(state.user() && state.user()->isSuperAdmin()) {
    m_form.stayOpenWhenSaved();
    m_form.open(SettingsForm::of(state.settings().value_or(BusinessSettings{})));
    connect(&m_form, &FormProgress::changed, this, &SettingsSession::changed);
}

void SettingsSession::edit(const SettingsForm& form) {
    m_form.edit(form);
}

void SettingsSession::showSynced(const std::optional<QString>& lastSyncedAt) {
    SettingsForm form = this->form();
    form.lastSyncedAt = lastSyncedAt;
    m_form.edit(form);
}

void SettingsSession::save() {
    if (!m_form.isSaving())
        saveSettings();
}

QCoro::Task<> SettingsSession::saveSettings() {
    const QPointer self{this};
    m_saved = false;
    // The name is checked only when it is sent, which the form cannot know alone.
    if (const auto problem = form().validationError(m_superAdmin)) {
        m_form.refuse(*problem);
        co_return;
    }
    // Captures the state instead of the session, so the sending touches no member of a session
    // deleted while it waits.
    const FormSession<SettingsForm>::Send send =
        [&state = m_state, superAdmin = m_superAdmin](const SettingsForm& form) -> QCoro::Task<> {
        co_await state.api()->updateSettings(form.saveBody(superAdmin));
        co_await state.refreshSettings();
    };
    const bool saved = co_await m_form.save(send);
    if (!self)
        co_return;
    m_saved = saved;
    // The saved flag lies outside the form, so its change needs a signal of its own.
    emit changed();
}

} // namespace brisklane
