#pragma once

#include "components/list_card.h"
#include "models/staff_member.h"

#include <QList>

namespace brisklane {

class StaffRow;

/// The card listing the staff accounts in the service's order, one StaffRow each; empty, with no
/// text, when there are none.
class StaffList : public ListCard {
    Q_OBJECT
public:
    explicit StaffList(QWidget* parent = nullptr);

    /// `userId` is the signed-in user's, whose own row offers only "HR record".
    void showStaff(const QList<StaffMember>& staff, const QString& userId);

    QList<StaffRow*> rows() const { return m_rows; }

signals:
    void hrRecordClicked(const brisklane::StaffMember& member);
    void toggleActiveClicked(const brisklane::StaffMember& member);
    void deleteClicked(const brisklane::StaffMember& member);

private:
    QList<StaffRow*> m_rows;
};

} // namespace brisklane
