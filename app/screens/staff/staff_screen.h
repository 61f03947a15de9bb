#pragma once

#include "models/staff_member.h"
#include "sessions/staff_list_session.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace brisklane {

class AppState;
class StaffFormCard;
class StaffList;

/// "Staff": the business's accounts, a form to create one, and per account: deactivate or
/// reactivate it, delete it, open its HR record. Nobody changes their own account or a super
/// admin's here.
class StaffScreen : public QWidget {
    Q_OBJECT
public:
    explicit StaffScreen(AppState& state, QWidget* parent = nullptr);

    StaffListSession& session() { return m_session; }
    StaffFormCard* formCard() const { return m_formCard; }
    StaffList* staffList() const { return m_list; }

public slots:
    /// Asks first; on yes deletes the account.
    void remove(const brisklane::StaffMember& member);
    /// Opens the member's HR record; the list is not loaded again when it closes.
    void openHrRecord(const brisklane::StaffMember& member);

private:
    void showForm();
    void showStaff();

    QCoro::Task<> confirmRemoval(StaffMember member);

    AppState& m_state;
    StaffListSession m_session;

    QVBoxLayout* m_column;
    StaffFormCard* m_formCard;
    StaffList* m_list;
};

} // namespace brisklane
