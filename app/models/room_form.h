#pragma once

#include "api/json_fwd.h"
#include "models/room.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brisklane {

/// The room types the "Type" input suggests, in order; any other type is accepted too.
const QStringList& suggestedRoomTypes();

/// The room form as typed; its texts are converted only when it is saved. A default-made form is
/// the fresh "New room" form.
struct RoomForm {
    /// The room being edited; none for a new one.
    std::optional<QString> roomId = {};
    QString name = {};
    QString type = {};
    QString rate = {};
    QString notes = {};

    /// The form of an existing room: the rate as shortest decimal text with at least one decimal
    /// (250 reads "250.0"), empty for a rate of 0; a missing type or notes as empty text.
    static RoomForm of(const Room& room);

    /// "Room name is required." for a name of blanks; none otherwise.
    std::optional<QString> validationError() const;

    /// The createRoom and updateRoom body: the trimmed name, the type and notes trimmed or null,
    /// the rate as a number (0 when it is not one).
    Json body() const;
};

} // namespace brisklane
