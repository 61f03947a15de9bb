#pragma once

#include "api/json_fwd.h"
#include "models/staff_profile.h"

#include <QDate>
#include <QString>
#include <optional>

namespace brisklane {

/// The HR record's inputs as typed; converted only when saved.
struct StaffProfileForm {
    QString phone;
    QString address;
    QString salary;
    QString salaryFrequency = QStringLiteral("MONTHLY");
    std::optional<QDate> employmentDate;
    QString guarantorName;
    QString guarantorPhone;
    QString guarantorAddress;
    QString guarantorRelationship;

    /// The inputs of a stored record: absent texts empty, the salary rounded to a whole number,
    /// "MONTHLY" when no frequency is stored, the employment date as its text states it (none
    /// when absent or unreadable).
    static StaffProfileForm fromProfile(const StaffProfile& profile);

    /// The updateStaffProfile body: texts trimmed or null when blank, the salary as a number or
    /// null when it is not one, the frequency, the employment date as local midnight
    /// ("2024-03-05T00:00:00.000") or null.
    Json saveBody() const;
};

} // namespace brisklane
