/*
 * Puts the staff page together and wires its form card and list to a StaffListSession, which holds
 * the records and the form. Edits and clicks go to the session; its change signals come back to
 * showForm and showStaff, which read the session afresh instead of taking data from the signal.
 * Deleting makes a detour through a confirmation, and opening an HR record bypasses the session.
 */
#include "screens/staff/staff_screen.h"

#include "components/confirm_dialog.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/transient_message.h"
#include "screens/staff/staff_form_card.h"
#include "screens/staff/staff_hr_dialog.h"
#include "screens/staff/staff_list.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

StaffScreen::StaffScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state)
    , m_column(makeScrollPage(this))
    , m_formCard(new StaffFormCard)
    , m_list(new StaffList) {
    setObjectName(QStringLiteral("staffScreen"));

    auto* add = new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text),
                                QStringLiteral("New staff account"));
    add->setObjectName(QStringLiteral("newStaffButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, &m_session, &StaffListSession::openForm);

    m_column->addWidget(new PageHeader(QStringLiteral("Staff"),
                                       QStringLiteral("Create and manage staff accounts. Deleting "
                                                      "an account keeps its activity log entries."),
                                       add));
    m_column->addWidget(m_formCard);
    m_column->addWidget(m_list);
    m_column->addStretch(1);

    connect(m_formCard, &StaffFormCard::edited, &m_session, &StaffListSession::editForm);
    connect(m_formCard, &StaffFormCard::saveClicked, &m_session, &StaffListSession::save);
    connect(m_formCard, &StaffFormCard::cancelClicked, &m_session, &StaffListSession::cancelForm);
    // The form and the list report changes separately, so a keystroke that changes the form does
    // not by itself make the rows anew.
    connect(&m_session.form(), &FormProgress::changed, this, &StaffScreen::showForm);
    connect(&m_session, &ListProgress::changed, this, &StaffScreen::showStaff);
    connect(&m_session, &StaffListSession::refused, this,
            [this](const QString& message) { TransientMessage::show(this, message); });
    connect(m_list, &StaffList::hrRecordClicked, this, &StaffScreen::openHrRecord);
    connect(m_list, &StaffList::toggleActiveClicked, &m_session, &StaffListSession::toggleActive);
    connect(m_list, &StaffList::deleteClicked, this, &StaffScreen::remove);
    // The rows take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, &StaffScreen::showStaff);

    // Both parts are drawn once from the session's initial state. The refresh comes last, when the
    // connections exist, so that no change it reports is missed.
    showForm();
    showStaff();
    m_session.refresh();
}

void StaffScreen::showForm() {
    const auto& form = m_session.form();
    // The card stays in the column and is only hidden. The form is dereferenced below only while
    // open, since there may be no form to show otherwise.
    m_formCard->setVisible(form.isOpen());
    if (form.isOpen())
        m_formCard->showForm(*form.form(), form.error(), form.isSaving());
}

void StaffScreen::showStaff() {
    const auto& user = m_state.user();
    // With nobody signed in the id passed on is empty, so no member with an id is marked as the
    // user's own.
    m_list->showStaff(m_session.records(), user ? user->id : QString());
}

void StaffScreen::openHrRecord(const StaffMember& member) {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so this slot returns while the dialog is still open.
    showStaffHrDialog(this, m_state, member);
}

void StaffScreen::remove(const StaffMember& member) {
    confirmRemoval(member);
}

// Takes the member by value because the coroutine outlives the signal that started it, and a
// reference could dangle by the time the user answers.
QCoro::Task<> StaffScreen::confirmRemoval(StaffMember member) {
    // The screen can be destroyed while the question is open. The QPointer then turns null, and it
    // is tested before m_session is touched.
    const QPointer self{this};
    const bool confirmed = co_await confirmAction(
        this, QStringLiteral("Delete ") + member.name + QStringLiteral("'s account?"),
        QStringLiteral("Their activity history is kept for audit."), QStringLiteral("Cancel"),
        QStringLiteral("Delete"));
    if (self && confirmed)
        m_session.remove(member);
}

} // namespace brisklane
