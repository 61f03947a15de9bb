#pragma once

#include "models/staff_member.h"

#include <QWidget>

namespace brisklane {

/// Whether the signed-in user (`userId`) may deactivate, reactivate or delete the account: never
/// their own, never a super admin's.
bool canChangeAccount(const StaffMember& member, const QString& userId);

/// One staff account of the list: the name (" (you)" on the signed-in user's own row) over the
/// e-mail; at the right the role and status badges, "HR record", and, where allowed,
/// "Deactivate" or "Reactivate" and "Delete".
class StaffRow : public QWidget {
    Q_OBJECT
public:
    StaffRow(const StaffMember& member, const QString& userId, QWidget* parent = nullptr);

signals:
    void hrRecordClicked();
    void toggleActiveClicked();
    void deleteClicked();
};

} // namespace brisklane
