/*
 * Keeps one form for setting up the store open from construction on, passes edits to it, and hands
 * its fields to the state when submitted.
 */
#include "sessions/setup_session.h"

#include "state/app_state.h"

namespace brisklane {

SetupSession::SetupSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state) {
    m_form.stayOpenWhenSaved();
    m_form.open();
    connect(&m_form, &FormProgress::changed, this, &SetupSession::changed);
}

void SetupSession::edit(const SetupForm& form) {
    m_form.edit(form);
}

void SetupSession::submit() {
    createStore();
}

QCoro::Task<> SetupSession::createStore() {
    // Captures the state, not the session, which may be deleted while the set-up waits.
    const FormSession<SetupForm>::Send send = [&state = m_state](const SetupForm& form) {
        return state.completeSetup(form.businessName.trimmed(), form.profile(),
                                   form.ownerName.trimmed(), form.email.trimmed(), form.password);
    };
    co_await m_form.save(send);
}

} // namespace brisklane
