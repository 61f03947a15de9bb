#pragma once

#include "api/json.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A hotel room; `activeReservation` is the service's object as sent.
struct Room {
    QString id;
    QString name;
    std::optional<QString> type;
    double ratePerNight = 0;
    QString status;
    std::optional<QString> notes;
    int timesBooked = 0;
    std::optional<Json> activeReservation;

    static Room fromJson(const Json& json);
};

} // namespace brisklane
