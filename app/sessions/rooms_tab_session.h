#pragma once

#include "models/form_session.h"
#include "models/room.h"
#include "models/room_form.h"
#include "sessions/loaded_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The hotel desk's "Rooms" tab without its widgets: the rooms as the service lists them, the
/// room form, and the steps that take a room in and out of service or delete it. The service
/// decides what each step does; the list is loaded again after it. A step without a form tells
/// its refusal through refused().
class RoomsTabSession : public QObject {
    Q_OBJECT
public:
    explicit RoomsTabSession(AppState& state, QObject* parent = nullptr);

    const QList<Room>& rooms() const { return m_rooms.records(); }
    FormSession<RoomForm>& form() { return m_form; }
    const FormSession<RoomForm>& form() const { return m_form; }
    /// Whether this form or the desk's other form is being saved: the desk saves one at a time.
    bool isSaving() const;

    /// The desk's other form: both show the last save's error, and one waits while the other is
    /// saved.
    void shareProgressWith(FormProgress& other);

    /// Loads the rooms; a failed load leaves them as they were.
    QCoro::Task<> load();

public slots:
    void refresh();
    /// "Add room": a fresh form in place of any open one; clears the error.
    void addRoom();
    /// A form loaded from the room, in place of any open one; clears the error.
    void editRoom(const brisklane::Room& room);
    /// Closes the form; the error stays until a form is opened again.
    void cancelForm();
    void save();
    /// Takes a room in maintenance back into service, and any other out of it.
    void toggleMaintenance(const brisklane::Room& room);
    /// The service refuses a room with booking history.
    void remove(const brisklane::Room& room);

signals:
    /// The list of rooms changed.
    void roomsChanged();
    /// The form, its error or the desk's saving changed.
    void formChanged();
    void refused(const QString& message);

private:
    QCoro::Task<> sendRoom();
    /// Sends the request the step makes, then loads the rooms again.
    QCoro::Task<> changeRoom(QCoro::Task<Json> request);

    AppState& m_state;
    LoadedList<Room> m_rooms{"rooms"};
    FormSession<RoomForm> m_form;
    QPointer<FormProgress> m_other;
};

} // namespace brisklane
