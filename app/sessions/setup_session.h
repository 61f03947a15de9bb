#pragma once

#include "models/form_session.h"
#include "models/setup_form.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// "Set up this till" while the setup screen shows it: the typed business and super admin,
/// checked before anything is sent, then the store created and its owner signed in, one try at a
/// time; a refusal keeps every input for another try.
class SetupSession : public QObject {
    Q_OBJECT
public:
    explicit SetupSession(AppState& state, QObject* parent = nullptr);

    const SetupForm& form() const { return *m_form.form(); }
    const std::optional<QString>& error() const { return m_form.error(); }
    bool isCreating() const { return m_form.isSaving(); }

public slots:
    void edit(const brisklane::SetupForm& form);
    /// Sends the texts trimmed and the password as typed.
    void submit();

signals:
    void changed();

private:
    QCoro::Task<> createStore();

    AppState& m_state;
    FormSession<SetupForm> m_form;
};

} // namespace brisklane
