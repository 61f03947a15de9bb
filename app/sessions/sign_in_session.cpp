/*
 * Keeps one sign-in form open from construction on and, when submitted, passes its e-mail and
 * password to the state's login.
 */
#include "sessions/sign_in_session.h"

#include "state/app_state.h"

namespace brisklane {

SignInSession::SignInSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state) {
    m_form.stayOpenWhenSaved();
    m_form.open();
    connect(&m_form, &FormProgress::changed, this, &SignInSession::changed);
}

void SignInSession::edit(const LoginForm& form) {
    m_form.edit(form);
}

void SignInSession::submit() {
    signIn();
}

QCoro::Task<> SignInSession::signIn() {
    // Holds the state and not the session, which may be deleted while the login waits.
    const FormSession<LoginForm>::Send send = [&state = m_state](const LoginForm& form) {
        return state.login(form.email.trimmed(), form.password);
    };
    co_await m_form.save(send);
}

} // namespace brisklane
