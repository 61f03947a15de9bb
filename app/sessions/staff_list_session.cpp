/*
 * Backs the staff list by handing RecordListSession a loader and a creator, and by adding changes
 * to single accounts. The form's text is mirrored in m_typed, so openForm can bring it back after
 * cancelForm. Activation goes through the base's change(), while deletion runs its own coroutine
 * to report a refusal by signal.
 */
#include "sessions/staff_list_session.h"

#include "api/api_client.h"
#include "sessions/refusal_of.h"
#include "state/app_state.h"

namespace brisklane {

StaffListSession::StaffListSession(AppState& state, QObject* parent)
    : RecordListSession([&state] { return state.api()->listStaff(); }, "staff",
                        [this, &state](const StaffForm& form) -> QCoro::Task<> {
                            // A failure here throws past the clearing below, so a refused creation
                            // keeps its text.
                            co_await state.api()->createStaff(form.createBody());
                            // The inputs start empty again; the role stays the last one chosen.
                            m_typed.name.clear();
                            m_typed.email.clear();
                            m_typed.password.clear();
                        },
                        parent)
    , m_state(state) {}

void StaffListSession::openForm() {
    form().open(m_typed);
}

void StaffListSession::editForm(const StaffForm& typed) {
    m_typed = typed;
    form().edit(typed);
}

void StaffListSession::cancelForm() {
    form().clearError();
    form().close();
}

void StaffListSession::toggleActive(const StaffMember& member) {
    change([&state = m_state, id = member.id, active = !member.active]() -> QCoro::Task<> {
        Json body = Json::object();
        body["active"] = active;
        co_await state.api()->updateStaff(id, body);
    });
}

void StaffListSession::remove(const StaffMember& member) {
    deleteAccount(member.id);
}

QCoro::Task<> StaffListSession::deleteAccount(QString id) {
    // The session may be destroyed during the request, so it is tested before any signal or
    // refresh.
    const QPointer self{this};
    const std::optional<QString> refusal = co_await refusalOf(m_state.api()->deleteStaff(id));
    if (!self)
        co_return;
    if (refusal)
        emit refused(*refusal);
    else
        refresh();
}

} // namespace brisklane
