/*
 * Builds one row of the staff list from a StaffMember. The member is read only in the constructor,
 * so a changed account needs a new row. Clicks leave as signals without arguments; whoever made
 * the row has to know which member it stands for. Which buttons exist is settled by
 * canChangeAccount while the row is laid out.
 */
#include "screens/staff/staff_row.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/row_button.h"
#include "components/text_style.h"
#include "models/staff_roles.h"
#include "screens/shell/nav_items.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

// Compares ids, not names, so namesakes don't block each other. An empty userId matches no member
// that has an id, which leaves the role test alone to hold the buttons back.
bool canChangeAccount(const StaffMember& member, const QString& userId) {
    return member.id != userId && member.role != roles::superAdmin;
}

StaffRow::StaffRow(const StaffMember& member, const QString& userId, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("staffRow"));

    const bool own = member.id == userId;
    auto* name = new ElidedLabel(own ? member.name + QStringLiteral(" (you)") : member.name);
    name->setObjectName(QStringLiteral("staffName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* email = new ElidedLabel(member.email);
    email->setObjectName(QStringLiteral("staffEmail"));
    email->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    texts->addWidget(email);

    auto* role = new AppBadge(roleLabel(member.role), BadgeTone::accent);
    role->setObjectName(QStringLiteral("staffRole"));
    auto* status = member.active ? new AppBadge(QStringLiteral("Active"), BadgeTone::success)
                                 : new AppBadge(QStringLiteral("Deactivated"), BadgeTone::neutral);
    status->setObjectName(QStringLiteral("staffStatus"));
    auto* hr = textRowButton(QStringLiteral("HR record"), QStringLiteral("hrRecordButton"));
    connect(hr, &QPushButton::clicked, this, &StaffRow::hrRecordClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(10);
    // The texts take all the spare width through stretch 1, which keeps the badges and buttons at
    // the right edge.
    row->addLayout(texts, 1);
    row->addWidget(role);
    row->addWidget(status);
    row->addSpacing(6);
    row->addWidget(hr);
    // Where the change isn't allowed the two buttons are not created at all, rather than disabled,
    // so a lookup by object name finds nothing in such a row.
    if (canChangeAccount(member, userId)) {
        auto* toggle = textRowButton(member.active ? QStringLiteral("Deactivate")
                                                   : QStringLiteral("Reactivate"),
                                     QStringLiteral("toggleActiveButton"));
        connect(toggle, &QPushButton::clicked, this, &StaffRow::toggleActiveClicked);
        auto* remove =
            dangerTextRowButton(QStringLiteral("Delete"), QStringLiteral("deleteStaffButton"));
        connect(remove, &QPushButton::clicked, this, &StaffRow::deleteClicked);
        row->addWidget(toggle);
        row->addWidget(remove);
    }
}

} // namespace brisklane
