/*
 * Turns the staff accounts into rows, making new ones on each call rather than updating the old,
 * and passes each row's clicks on as signals that name the member.
 */
#include "screens/staff/staff_list.h"

#include "screens/staff/staff_row.h"

namespace brisklane {

StaffList::StaffList(QWidget* parent)
    : ListCard(QString(), parent) {
    setObjectName(QStringLiteral("staffList"));
}

void StaffList::showStaff(const QList<StaffMember>& staff, const QString& userId) {
    m_rows.clear();
    QList<QWidget*> widgets;
    for (const StaffMember& member : staff) {
        auto* row = new StaffRow(member, userId);
        // The lambda keeps its own copy of the member, because the row's signals carry no
        // argument.
        connect(row, &StaffRow::hrRecordClicked, this,
                [this, member] { emit hrRecordClicked(member); });
        connect(row, &StaffRow::toggleActiveClicked, this,
                [this, member] { emit toggleActiveClicked(member); });
        connect(row, &StaffRow::deleteClicked, this,
                [this, member] { emit deleteClicked(member); });
        m_rows.append(row);
        widgets.append(row);
    }
    setRows(widgets);
}

} // namespace brisklane
