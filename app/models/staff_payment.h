#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A salary, loan, debt, advance or repayment entry of a staff member.
struct StaffPayment {
    QString type;
    double amount = 0;
    std::optional<QString> note;

    static StaffPayment fromJson(const Json& json);
};

} // namespace brisklane
