/*
 * Shows the staff accounts and carries out what is asked of them: create, switch on or off,
 * delete, open the HR record. Clicks from the card and the list reach slots that start coroutines;
 * after a successful change these load the list again instead of editing m_staff in place. The
 * form's state lives in this screen, and rebuild() pushes it to the card, so it must follow each
 * change of that state. Each coroutine checks that the screen still exists before it touches
 * members after a wait.
 */
#include "screens/staff_screen.h"

#include "api/api_client.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/transient_message.h"
#include "models/record_list.h"
#include "screens/staff/staff_form_card.h"
#include "screens/staff/staff_hr_dialog.h"
#include "screens/staff/staff_list.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

Json activeBody(bool active) {
    Json body = Json::object();
    body["active"] = active;
    return body;
}

} // namespace

StaffScreen::StaffScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_column(makeScrollPage(this))
    , m_formCard(new StaffFormCard)
    , m_list(new StaffList) {
    setObjectName(QStringLiteral("staffScreen"));

    auto* add = new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text),
                                QStringLiteral("New staff account"));
    add->setObjectName(QStringLiteral("newStaffButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &StaffScreen::showForm);

    m_column->addWidget(new PageHeader(QStringLiteral("Staff"),
                                       QStringLiteral("Create and manage staff accounts. Deleting "
                                                      "an account keeps its activity log entries."),
                                       add));
    m_column->addWidget(m_formCard);
    m_column->addWidget(m_list);
    m_column->addStretch(1);

    // The card hands over the whole form on each edit; it is stored first because rebuild() shows
    // m_form again.
    connect(m_formCard, &StaffFormCard::edited, this, [this](const StaffForm& form) {
        m_form = form;
        rebuild();
    });
    connect(m_formCard, &StaffFormCard::createClicked, this, &StaffScreen::create);
    connect(m_formCard, &StaffFormCard::cancelClicked, this, &StaffScreen::cancelForm);
    connect(m_list, &StaffList::hrRecordClicked, this, &StaffScreen::openHrRecord);
    connect(m_list, &StaffList::toggleActiveClicked, this, &StaffScreen::toggleActive);
    connect(m_list, &StaffList::deleteClicked, this, &StaffScreen::remove);
    // The rows take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, &StaffScreen::showStaff);

    // The form starts hidden and the list empty; the request started last fills the list when its
    // answer comes.
    rebuild();
    showStaff();
    refresh();
}

// Empty when nobody is signed in.
QString StaffScreen::userId() const {
    const auto& user = m_state.user();
    return user ? user->id : QString();
}

void StaffScreen::rebuild() {
    m_formCard->setVisible(m_formShown);
    m_formCard->showForm(m_form, m_formError, m_creating);
}

void StaffScreen::showStaff() {
    m_list->showStaff(m_staff, userId());
}

void StaffScreen::showForm() {
    m_formShown = true;
    rebuild();
}

void StaffScreen::cancelForm() {
    m_formShown = false;
    m_formError.reset();
    rebuild();
}

void StaffScreen::refresh() {
    // The task is dropped, but a QCoro task starts at once and runs on without its handle. Nobody
    // could receive its exception, so loadQuietly() catches it.
    loadQuietly();
}

QCoro::Task<> StaffScreen::loadStaff() {
    // The screen may be deleted while the request is under way; the pointer then turns null, and
    // the members must not be touched.
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listStaff();
    if (!self)
        co_return;
    // The answer is read completely before the assignment, so one that throws leaves the old list
    // in place.
    m_staff = recordsFrom<StaffMember>(answer, "staff");
    showStaff();
}

QCoro::Task<> StaffScreen::loadQuietly() {
    try {
        co_await loadStaff();
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

void StaffScreen::create() {
    // A second click during a request does nothing. The task runs up to its first wait before this
    // returns, so m_creating is already set by then.
    if (!m_creating)
        createAccount(m_form);
}

QCoro::Task<> StaffScreen::createAccount(StaffForm form) {
    const QPointer self{this};
    // A form that passes also clears the error of an earlier try. One that fails stops here,
    // before m_creating is set and anything is sent.
    m_formError = form.validationError();
    rebuild();
    if (m_formError)
        co_return;
    m_creating = true;
    rebuild();
    try {
        co_await m_state.api()->createStaff(form.createBody());
        if (!self)
            co_return;
        m_formShown = false;
        // The inputs start empty again; the role stays the last one chosen.
        m_form.name.clear();
        m_form.email.clear();
        m_form.password.clear();
        rebuild();
        co_await loadStaff();
    } catch (const std::exception& error) {
        if (self)
            m_formError = errorText(error);
    }
    // Both the normal path and the catch arrive here, and the screen may have gone during either.
    if (!self)
        co_return;
    m_creating = false;
    rebuild();
}

void StaffScreen::toggleActive(const StaffMember& member) {
    switchAccount(member);
}

// The member is taken by value because the row that sent it may be replaced while the request
// runs.
QCoro::Task<> StaffScreen::switchAccount(StaffMember member) {
    const QPointer self{this};
    try {
        // Sends the opposite of the state the row showed: an active member gives {"active":
        // false}.
        co_await m_state.api()->updateStaff(member.id, activeBody(!member.active));
        if (!self)
            co_return;
        co_await loadStaff();
    } catch (const std::exception&) {
        // A refused change leaves the list as it was.
    }
}

void StaffScreen::openHrRecord(const StaffMember& member) {
    showStaffHrDialog(this, m_state, member);
}

void StaffScreen::remove(const StaffMember& member) {
    deleteAccount(member);
}

QCoro::Task<> StaffScreen::deleteAccount(StaffMember member) {
    const QPointer self{this};
    try {
        const bool confirmed = co_await confirmAction(
            this, QStringLiteral("Delete ") + member.name + QStringLiteral("'s account?"),
            QStringLiteral("Their activity history is kept for audit."), QStringLiteral("Cancel"),
            QStringLiteral("Delete"));
        // The screen may have closed while the question was open, so that is checked along with
        // the answer.
        if (!self || !confirmed)
            co_return;
        co_await m_state.api()->deleteStaff(member.id);
        if (!self)
            co_return;
        co_await loadStaff();
    } catch (const std::exception& error) {
        // Unlike a refused switch, a failure here is shown, whether the deletion or the reload
        // after it threw.
        if (self)
            TransientMessage::show(this, errorText(error));
    }
}

} // namespace brisklane
