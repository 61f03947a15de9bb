#pragma once

#include "models/form_session.h"
#include "models/login_form.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The staff sign-in while the login screen shows it: the typed e-mail and password, and one
/// sign-in at a time with the service's refusal kept for the user to read.
class SignInSession : public QObject {
    Q_OBJECT
public:
    explicit SignInSession(AppState& state, QObject* parent = nullptr);

    const LoginForm& form() const { return *m_form.form(); }
    const std::optional<QString>& error() const { return m_form.error(); }
    bool isSigningIn() const { return m_form.isSaving(); }

public slots:
    void edit(const brisklane::LoginForm& form);
    /// Signs in with the e-mail trimmed and the password as typed.
    void submit();

signals:
    void changed();

private:
    QCoro::Task<> signIn();

    AppState& m_state;
    FormSession<LoginForm> m_form;
};

} // namespace brisklane
