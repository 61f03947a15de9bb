/*
 * Keeps the rooms list and the room form in step with the service. A save goes through the form
 * and loads the list again on success; the maintenance switch and deletion go through
 * changeRoom(), which ends in refused() or a new load. A second form can be tied in, after which
 * errors are copied both ways and isSaving() answers for both.
 */
#include "sessions/rooms_tab_session.h"

#include "api/api_client.h"
#include "common/wire_texts.h"
#include "sessions/refusal_of.h"
#include "state/app_state.h"

namespace brisklane {

namespace {

// Gives `to` the error of `from` whenever that changes.
void copyErrors(FormProgress& from, FormProgress& to) {
    // With `to` as the context object, Qt drops the connection when either form is destroyed, so
    // the captured references are not used after that.
    QObject::connect(&from, &FormProgress::changed, &to, [&from, &to] {
        // Ends the echo between two opposite copies: once A's error has reached B, the copy from B
        // back to A finds them equal and stops.
        if (from.error() == to.error())
            return;
        if (from.error())
            to.refuse(*from.error());
        else
            to.clearError();
    });
}

} // namespace

RoomsTabSession::RoomsTabSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state) {
    connect(&m_rooms, &ListProgress::changed, this, &RoomsTabSession::roomsChanged);
    connect(&m_form, &FormProgress::changed, this, &RoomsTabSession::formChanged);
}

bool RoomsTabSession::isSaving() const {
    // m_other is null before shareProgressWith() and again once the other form is destroyed; then
    // this form alone counts.
    return m_form.isSaving() || (m_other && m_other->isSaving());
}

void RoomsTabSession::shareProgressWith(FormProgress& other) {
    m_other = &other;
    copyErrors(m_form, other);
    copyErrors(other, m_form);
    connect(&other, &FormProgress::changed, this, &RoomsTabSession::formChanged);
}

QCoro::Task<> RoomsTabSession::load() {
    return m_rooms.load(m_state.api()->listRooms());
}

void RoomsTabSession::refresh() {
    load();
}

void RoomsTabSession::addRoom() {
    m_form.clearError();
    m_form.open();
}

void RoomsTabSession::editRoom(const Room& room) {
    m_form.clearError();
    m_form.open(RoomForm::of(room));
}

void RoomsTabSession::cancelForm() {
    m_form.close();
}

void RoomsTabSession::save() {
    // A save under way in the other form also turns this call away, without a message.
    if (!isSaving())
        sendRoom();
}

QCoro::Task<> RoomsTabSession::sendRoom() {
    const QPointer self{this};
    const FormSession<RoomForm>::Send send = [this](const RoomForm& form) -> QCoro::Task<> {
        const Json body = form.body();
        if (form.roomId)
            co_await m_state.api()->updateRoom(*form.roomId, body);
        else
            co_await m_state.api()->createRoom(body);
    };
    const bool saved = co_await m_form.save(send);
    // After a failed save the list is not loaded again.
    if (self && saved)
        co_await load();
}

void RoomsTabSession::toggleMaintenance(const Room& room) {
    const char* status = room.status == QLatin1String(wire::roomStatuses::maintenance)
                             ? wire::roomStatuses::available
                             : wire::roomStatuses::maintenance;
    changeRoom(m_state.api()->setRoomStatus(room.id, status));
}

void RoomsTabSession::remove(const Room& room) {
    changeRoom(m_state.api()->deleteRoom(room.id));
}

QCoro::Task<> RoomsTabSession::changeRoom(QCoro::Task<Json> request) {
    // Hands over the member to call rather than a started load, so loading begins only after the
    // request went through and the session is known to exist.
    return refusedOrReloaded(this, std::move(request), &RoomsTabSession::load);
}

} // namespace brisklane
