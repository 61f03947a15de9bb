#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A staff member's HR record; every field is none when the service has no profile (null).
struct StaffProfile {
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> employmentDate;
    std::optional<double> salary;
    std::optional<QString> salaryFrequency;
    std::optional<QString> guarantorName;
    std::optional<QString> guarantorPhone;
    std::optional<QString> guarantorAddress;
    std::optional<QString> guarantorRelationship;

    /// Accepts an object, or null for "no profile".
    static StaffProfile fromJson(const Json& json);
};

} // namespace brisklane
