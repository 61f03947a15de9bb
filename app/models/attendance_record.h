#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// One staff member's attendance on one day.
struct AttendanceRecord {
    QString date;
    std::optional<QString> clockIn;
    std::optional<QString> clockOut;
    bool late = false;
    bool earlyDeparture = false;
    QString staffName;

    static AttendanceRecord fromJson(const Json& json);
};

} // namespace brisklane
