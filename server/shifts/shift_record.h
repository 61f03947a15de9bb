#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "db/values.h"
#include "shifts/shift_figures.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::shifts {

/// A shift as stored; a closed one also keeps its record as the close answered it.
struct ShiftRow {
    std::string id;
    std::string terminalId;
    std::string openedById;
    std::string openedByName;
    db::NullableText openedByStaffCode;
    std::string openedAt; // stored UTC time
    double openingFloat = 0;
    db::NullableText closedAt;
    db::NullableText record;

    bool closed() const { return !closedAt.isNull(); }
};

/// The business's shift with this id, if any.
std::optional<ShiftRow> findShift(soci::session& sql, const std::string& tenantId,
                                  const std::string& id);

/// An account as a shift names it.
struct ShiftPerson {
    std::string id;
    std::string name;
    std::optional<std::string> staffCode;
};

/// What the close adds to a shift.
struct ShiftClosing {
    std::string closedAt; // stored UTC time
    ShiftPerson closedBy;
    double countedCash = 0;
    std::optional<std::string> note;
};

/// What a printed shift report needs of the business.
struct ShiftBusiness {
    std::string name;
    std::string currencySymbol;
};

ShiftBusiness shiftBusinessOf(soci::session& sql, const std::string& tenantId);

/// The shift record: {"id", "status", "terminalId", "openedAt", "closedAt", "openedBy",
/// "closedBy", "openingFloat", "cashIn", "cashOut", "movements", "totals", "salesCount",
/// "salesTotal", "refunds", "refundTotal", "returnCount", "voidCount", "expectedCash",
/// "countedCash", "difference", "note", "businessName", "currencySymbol"}, times in local time
/// with their offset. Until the close, "expectedCash" is null unless `showExpected` (a manager
/// asks), and the count, the difference and the note are null.
Json shiftJson(const ShiftRow& row, const std::vector<RecordedMovement>& movements,
               const ShiftFigures& figures, const ShiftBusiness& business,
               const std::optional<ShiftClosing>& closing, bool showExpected);

} // namespace brisklane::server::shifts
