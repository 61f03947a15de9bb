#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "db/values.h"

#include <string>
#include <vector>

namespace brisklane::server::shifts {

/// Cash put into the drawer or taken out, as recorded.
struct RecordedMovement {
    std::string type;
    double amount = 0;
    std::string reason;
    std::string at; // stored UTC time
    std::string byId;
    std::string byName;
    db::NullableText byStaffCode;
};

/// The shift's movements in the order they were made.
std::vector<RecordedMovement> movementsOf(soci::session& sql, const std::string& shiftId);

/// What a shift's sales took and its returns paid out, so far.
struct ShiftFigures {
    Json totals;        // completed sales by method, each part of a split one under its own
    int salesCount = 0; // completed sales
    double salesTotal = 0;
    Json refunds; // the refunds of the shift's returns by method
    double refundTotal = 0;
    int returnCount = 0;
    int voidCount = 0; // the shift's sales voided since
    double cashIn = 0;
    double cashOut = 0;
};

ShiftFigures figuresOf(soci::session& sql, const std::string& shiftId,
                       const std::vector<RecordedMovement>& movements);

/// The cash the drawer should hold: the float, plus the cash the sales took (the cash part of a
/// split one), less the cash refunded, plus cash put in, less cash taken out. Voided sales take
/// nothing.
double expectedCash(double openingFloat, const ShiftFigures& figures);

} // namespace brisklane::server::shifts
