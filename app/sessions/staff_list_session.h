#pragma once

#include "models/staff_form.h"
#include "models/staff_member.h"
#include "sessions/record_list_session.h"

namespace brisklane {

class AppState;

/// The staff screen's state: the business's accounts, the create-account form, and the changes
/// to one account. The form keeps what was typed while it is hidden; once an account is created
/// it starts empty again but for the role last chosen. A refused deletion is told through
/// refused().
class StaffListSession : public RecordListSession<StaffMember, StaffForm> {
    Q_OBJECT
public:
    explicit StaffListSession(AppState& state, QObject* parent = nullptr);

public slots:
    /// "New staff account": the form with whatever was typed before.
    void openForm();
    void editForm(const brisklane::StaffForm& form);
    /// Hides the form and clears its error; what was typed stays.
    void cancelForm();
    /// Deactivates an active account and reactivates an inactive one.
    void toggleActive(const brisklane::StaffMember& member);
    void remove(const brisklane::StaffMember& member);

signals:
    void refused(const QString& message);

private:
    QCoro::Task<> deleteAccount(QString id);

    AppState& m_state;
    StaffForm m_typed;
};

} // namespace brisklane
